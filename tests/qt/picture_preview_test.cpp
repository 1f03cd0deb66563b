// The Qt picture-open dialog keeps its preview on the highlighted file, and on a typed name.

#include <QFileDialog>
#include <QListView>
#include <QtTest>
#include <QLineEdit>

#include "tests/support/bmp_builder.h"
#include "tests/qt/modal_answer.h"
#include "tests/support/temp_dir.h"
#include "ui/qt/qt_picture_open_dialog.h"
#include "ui/qt/picture_preview.h"

namespace brindlewick::test {
namespace {

// Black where (x + y) is a multiple of 3.
uint32_t Diagonals(int x, int y) { return (x + y) % 3 == 0 ? 0x000000 : 0xFFFFFF; }


}  // namespace

class PicturePreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogPreviewsTheHighlightedFile();
  void dialogPreviewsATypedName();
};

void PicturePreviewTest::dialogPreviewsTheHighlightedFile() {
  TempDir dir;
  WriteBytes(dir / "ship.bmp", Rgb24Bmp(16, 12, Diagonals));
  QtPictureOpenDialog dialog;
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
    shown = QString::fromStdString(preview->Content().size);
  });
  dialog.Execute();
  QCOMPARE(shown, QString("16 x 12 pixels"));
}

void PicturePreviewTest::dialogPreviewsATypedName() {
  TempDir dir;
  WriteBytes(dir / "wide.bmp", Rgb24Bmp(129, 2, Diagonals));
  QtPictureOpenDialog dialog;
  QString size, note;
  AnswerNextModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    files->setDirectory(QString::fromStdString(dir.path().string()));
    QTest::keyClicks(files->findChild<QLineEdit*>("fileNameEdit"), "wide.bmp");
    const PreviewContent& content = files->findChild<PicturePreview*>()->Content();
    size = QString::fromStdString(content.size);
    note = QString::fromStdString(content.note);
  });
  dialog.Execute();
  QCOMPARE(size, QString("129 x 2 pixels"));
  QCOMPARE(note, QString("Larger than 128 x 64 pixels: it cannot be made a sprite."));
}

}  // namespace brindlewick::test

QTEST_MAIN(brindlewick::test::PicturePreviewTest)
#include "picture_preview_test.moc"
