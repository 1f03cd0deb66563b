// The picture-open dialog's preview: what it shows for each kind of file, and that the real
// dialog keeps it on the highlighted file.

#include <QFileDialog>
#include <QListView>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/bmp_builder.h"
#include "tests/modal_answer.h"
#include "tests/temp_dir.h"
#include "ui/picture_open_dialog.h"
#include "ui/picture_preview.h"

namespace brindlewick::test {
namespace {

std::span<const uint8_t> Span(const std::vector<uint8_t>& bytes) { return bytes; }

// Black where (x + y) is a multiple of 3.
uint32_t Diagonals(int x, int y) { return (x + y) % 3 == 0 ? 0x000000 : 0xFFFFFF; }

// The sprite pixels as text, '#' set and '.' clear, rows joined by '/'.
QString SpriteText(const QImage& sprite) {
  QString text;
  for (int y = 0; y < sprite.height(); ++y) {
    if (y > 0) text += '/';
    for (int x = 0; x < sprite.width(); ++x) text += sprite.pixel(x, y) == 0xFF000000u ? '#' : '.';
  }
  return text;
}

}  // namespace

class PicturePreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void showsSizeSpriteOrAPlainNote_data();
  void showsSizeSpriteOrAPlainNote();
  void oneBitPictureShowsItsFirstColourAsSet();
  void hugePictureIsNotDecoded();
  void smallPictureInAHugeFileIsPreviewed();
  void namedPipeIsNotOpened();
  void dialogPreviewsTheHighlightedFile();
};

void PicturePreviewTest::showsSizeSpriteOrAPlainNote_data() {
  QTest::addColumn<std::vector<uint8_t>>("file");
  QTest::addColumn<QString>("size");
  QTest::addColumn<QString>("sprite");  // empty: no sprite
  QTest::addColumn<QString>("note");
  QTest::addColumn<bool>("decoded");
  QTest::newRow("converts") << Rgb24Bmp(4, 3, Diagonals) << "4 x 3 pixels" << "#..#/..#./.#.." << "" << true;
  QTest::newRow("largest") << Rgb24Bmp(128, 64, Diagonals) << "128 x 64 pixels" << "" << "" << true;
  QTest::newRow("one too wide") << Rgb24Bmp(129, 1, Diagonals) << "129 x 1 pixels" << ""
                                << "Larger than 128 x 64 pixels: it cannot be made a sprite." << true;
  QTest::newRow("one too high") << Rgb24Bmp(1, 65, Diagonals) << "1 x 65 pixels" << ""
                                << "Larger than 128 x 64 pixels: it cannot be made a sprite." << true;
  std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
  gif.resize(64);
  QTest::newRow("not a BMP") << gif << "" << ""
                             << "Not a BMP picture, or a damaged one." << false;
  BmpSpec jpeg;
  jpeg.compression = 4;  // a JPEG inside a BMP
  QTest::newRow("unsupported") << BuildBmp(jpeg) << "" << "" << "A kind of BMP picture this program cannot read."
                               << false;
}

void PicturePreviewTest::showsSizeSpriteOrAPlainNote() {
  QFETCH(std::vector<uint8_t>, file);
  QFETCH(QString, size);
  QFETCH(QString, sprite);
  QFETCH(QString, note);
  QFETCH(bool, decoded);
  const PreviewContent content = PreviewOfBytes(Span(file));
  QCOMPARE(content.size, size);
  QCOMPARE(content.note, note);
  QCOMPARE(!content.picture.isNull(), decoded);
  QCOMPARE(content.sprite.isNull(), note.size() > 0 || !decoded);
  if (!sprite.isEmpty()) QCOMPARE(SpriteText(content.sprite), sprite);
}

void PicturePreviewTest::oneBitPictureShowsItsFirstColourAsSet() {
  // Colour 0 is white here, so the white pixels are the set ones, as the conversion has it.
  BmpSpec oneBit;
  oneBit.width = 3;
  oneBit.height = 1;
  oneBit.bitsPerPixel = 1;
  oneBit.palette = {0xFFFFFF, 0x000000};
  oneBit.pixels = PackRows(3, 1, 1, false, [](int x, int) { return x == 1 ? 1u : 0u; });
  QCOMPARE(SpriteText(PreviewOfBytes(Span(BuildBmp(oneBit))).sprite), QString("#.#"));
}

void PicturePreviewTest::hugePictureIsNotDecoded() {
  BmpSpec huge;  // headers claiming 30000 x 30000 pixels, with no pixel data
  huge.width = 30000;
  huge.height = 30000;
  const PreviewContent content = PreviewOfBytes(Span(BuildBmp(huge)));
  QCOMPARE(content.size, QString("30000 x 30000 pixels"));
  QVERIFY(content.picture.isNull());
  QVERIFY(!content.note.isEmpty());

}

void PicturePreviewTest::smallPictureInAHugeFileIsPreviewed() {
  // Only the headers and the pixel data they give are read, whatever follows them.
  TempDir dir;
  const std::string path = dir / "padded.bmp";
  WriteBytes(path, Rgb24Bmp(3, 3, Diagonals));
  QCOMPARE(truncate(path.c_str(), off_t{3} << 30), 0);
  const PreviewContent content = PreviewOfFile(QString::fromStdString(path));
  QCOMPARE(content.size, QString("3 x 3 pixels"));
  QCOMPARE(content.note, QString());
  QCOMPARE(SpriteText(content.sprite), QString("#../..#/.#."));
}

void PicturePreviewTest::namedPipeIsNotOpened() {
  // Opening a pipe for reading blocks until a writer comes: the dialog would hang for good.
  TempDir dir;
  const std::string pipe = dir / "pipe.bmp";
  QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
  QCOMPARE(PreviewOfFile(QString::fromStdString(pipe)).note, QString("Not a picture file."));
}

void PicturePreviewTest::dialogPreviewsTheHighlightedFile() {
  TempDir dir;
  WriteBytes(dir / "ship.bmp", Rgb24Bmp(16, 12, Diagonals));
  FilePictureOpenDialog dialog;
  QString shown;
  AnswerNextModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    auto* preview = files->findChild<PicturePreview*>();
    QVERIFY(preview);
    // Highlight the folder's one file, as a click would.
    files->setDirectory(QString::fromStdString(dir.path().string()));
    auto* view = files->findChild<QListView*>("listView");
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
    view->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()));
    shown = preview->Content().size;
  });
  dialog.Execute(nullptr);
  QCOMPARE(shown, QString("16 x 12 pixels"));
}

}  // namespace brindlewick::test

QTEST_MAIN(brindlewick::test::PicturePreviewTest)
#include "picture_preview_test.moc"
