// The conversion run behind "Convert to Sprites", over real picture files.

#include <QProgressBar>
#include <QtTest>
#include <filesystem>

#include "convert/calc/calc_file_reader.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/qt/ui_fakes.h"

namespace brindlewick::test {
namespace {

std::vector<uint8_t> Picture(int width, int height) {
  return Rgb24Bmp(width, height, [](int x, int y) { return (x + y) % 3 == 0 ? 0x000000u : 0xFFFFFFu; });
}

// Every value the progress bar was painted with (once each), and whether any button was
// enabled at a paint.
class PaintRecorder final : public QObject {
 public:
  explicit PaintRecorder(const FormUnderTest& t) : t_(t) { t.Find<QProgressBar>("ProgressBar")->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto* bar = static_cast<QProgressBar*>(watched);
      if (values.isEmpty() || values.back() != bar->value()) values << bar->value();
      anyButtonEnabled = anyButtonEnabled || ButtonsEnabled(t_) != QList<bool>{false, false, false};
    }
    return false;
  }

  static QList<bool> ButtonsEnabled(const FormUnderTest& t) {
    return {t.Find<QPushButton>("AddFileBtn")->isEnabled(), t.Find<QPushButton>("RemFileBtn")->isEnabled(),
            t.Find<QPushButton>("ConvertBtn")->isEnabled()};
  }

  QList<int> values;
  bool anyButtonEnabled = false;

 private:
  const FormUnderTest& t_;
};

}  // namespace

class ConversionRunTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void completeRunConvertsEveryPictureAndAgainOnTheNextRun();
  void tooLargePictureShowsItsMessageOnceAndStopsTheRun();
  void errorEndsTheRunAtThatPicture_data();
  void errorEndsTheRunAtThatPicture();
  void emptyListSetsPositionZeroOfOne();

 private:
  // Lists the pictures in the form and shows it (the progress bar is only painted when shown).
  void ListPictures(const QStringList& names);
  QString Path(const QString& name) const { return QString::fromStdString(*dir_ / name.toStdString()); }
  bool Exists(const QString& name) const { return std::filesystem::exists(*dir_ / name.toStdString()); }
  void Click() const { t_->Find<QPushButton>("ConvertBtn")->click(); }
  QProgressBar* Progress() const { return t_->Find<QProgressBar>("ProgressBar"); }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<FormUnderTest> t_;
};

void ConversionRunTest::init() {
  dir_ = std::make_unique<TempDir>();
  t_ = std::make_unique<FormUnderTest>();
}

void ConversionRunTest::cleanup() {
  t_.reset();
  dir_.reset();
}

void ConversionRunTest::ListPictures(const QStringList& names) {
  QStringList paths;
  for (const QString& name : names) paths << Path(name);
  t_->Add(paths);
  t_->form->show();
  QVERIFY(QTest::qWaitForWindowExposed(t_->form.get()));
}

void ConversionRunTest::completeRunConvertsEveryPictureAndAgainOnTheNextRun() {
  WriteBytes(*dir_ / "a.bmp", Picture(8, 1));
  WriteBytes(*dir_ / "b.bmp", Picture(128, 64));
  WriteBytes(*dir_ / "c.bmp", Picture(13, 5));
  ListPictures({"c.bmp", "a.bmp", "b.bmp"});
  PaintRecorder painted(*t_);

  Click();
  // Painted at every step while the run held the buttons disabled, not only once it ended.
  QCOMPARE(painted.values.mid(painted.values.indexOf(1)), QList<int>({1, 2, 3}));
  QVERIFY(!painted.anyButtonEnabled);
  QCOMPARE(Progress()->value(), 3);
  QCOMPARE(Progress()->maximum(), 3);
  QCOMPARE(PaintRecorder::ButtonsEnabled(*t_), QList<bool>({true, true, true}));
  QCOMPARE(ReadStringVarFile(ReadBytes(*dir_ / "b.86s")).sprite.width, 128);
  QCOMPARE(ReadStringVarFile(ReadBytes(*dir_ / "c.86s")).sprite.height, 5);

  // The list is kept, so the next run converts every picture again.
  for (const char* name : {"a.86s", "b.86s", "c.86s"}) std::filesystem::remove(*dir_ / name);
  Click();
  QVERIFY(Exists("a.86s") && Exists("b.86s") && Exists("c.86s"));
  QCOMPARE(Progress()->value(), 3);
  QVERIFY(t_->boxes->shown.empty());
}

void ConversionRunTest::tooLargePictureShowsItsMessageOnceAndStopsTheRun() {
  WriteBytes(*dir_ / "a.bmp", Picture(8, 8));
  WriteBytes(*dir_ / "b.bmp", Picture(129, 8));
  WriteBytes(*dir_ / "c.bmp", Picture(8, 8));
  ListPictures({"a.bmp", "b.bmp", "c.bmp"});
  QList<bool> buttonsDuringMessage;
  t_->boxes->onShow = [&] { buttonsDuringMessage = PaintRecorder::ButtonsEnabled(*t_); };

  Click();
  QCOMPARE(t_->boxes->shown.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(t_->boxes->shown[0].caption), QString("Error"));
  QCOMPARE(QString::fromStdString(t_->boxes->shown[0].text), QString("One or more bitmaps are larger than 128 x 64 pixels"));
  QCOMPARE(t_->boxes->shown[0].icon, MessageIcon::kNone);
  QCOMPARE(buttonsDuringMessage, QList<bool>({false, false, false}));
  QCOMPARE(Progress()->value(), 1);
  QCOMPARE(Progress()->maximum(), 3);
  QVERIFY(Exists("a.86s"));
  QVERIFY(!Exists("c.86s"));
  QCOMPARE(PaintRecorder::ButtonsEnabled(*t_), QList<bool>({true, true, true}));
}

void ConversionRunTest::errorEndsTheRunAtThatPicture_data() {
  QTest::addColumn<QByteArray>("middleFile");  // empty: the file is gone by the time of the run
  QTest::addColumn<QString>("message");       // with %1 for the folder
  QTest::newRow("not a BMP") << QByteArray("just some text, not a picture") << "Bitmap image is not valid.";
  QTest::newRow("missing") << QByteArray() << "Cannot open file %1/b.bmp.";
}

void ConversionRunTest::errorEndsTheRunAtThatPicture() {
  QFETCH(QByteArray, middleFile);
  QFETCH(QString, message);
  WriteBytes(*dir_ / "a.bmp", Picture(16, 2));
  WriteBytes(*dir_ / "b.bmp", {middleFile.begin(), middleFile.end()});
  WriteBytes(*dir_ / "c.bmp", Picture(8, 8));
  ListPictures({"a.bmp", "b.bmp", "c.bmp"});
  if (middleFile.isEmpty()) std::filesystem::remove(*dir_ / "b.bmp");
  QList<bool> buttonsDuringMessage;
  t_->boxes->onShow = [&] { buttonsDuringMessage = PaintRecorder::ButtonsEnabled(*t_); };

  Click();
  QCOMPARE(t_->boxes->shown.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(t_->boxes->shown[0].caption), QString("Brindlewick"));
  QCOMPARE(QString::fromStdString(t_->boxes->shown[0].text), message.replace("%1", QString::fromStdString(dir_->path().string())));
  QCOMPARE(t_->boxes->shown[0].icon, MessageIcon::kError);
  // The run is over before the error is shown.
  QCOMPARE(buttonsDuringMessage, QList<bool>({true, true, true}));
  QCOMPARE(ReadStringVarFile(ReadBytes(*dir_ / "a.86s")).sprite.width, 16);
  QVERIFY(!Exists("b.86s"));
  QVERIFY(!Exists("c.86s"));
  QCOMPARE(Progress()->value(), 1);
  QCOMPARE(PaintRecorder::ButtonsEnabled(*t_), QList<bool>({true, true, true}));
}

void ConversionRunTest::emptyListSetsPositionZeroOfOne() {
  WriteBytes(*dir_ / "a.bmp", Picture(8, 8));
  ListPictures({"a.bmp"});
  Click();
  QCOMPARE(Progress()->value(), 1);
  auto* list = t_->Find<QListWidget>("SpriteFileList");
  list->setCurrentRow(0);
  t_->Find<QPushButton>("RemFileBtn")->click();
  // Convert is disabled while the list is empty, so the handler is called directly.
  t_->form->ConvertBtnClick();
  QCOMPARE(Progress()->value(), 0);
  QCOMPARE(Progress()->maximum(), 1);
  QVERIFY(t_->boxes->shown.empty());
}

}  // namespace brindlewick::test

QTEST_MAIN(brindlewick::test::ConversionRunTest)
#include "conversion_run_test.moc"
