// The common error report: the text it shows, and the real message box it shows it in.

#include <QtTest>
#include <new>
#include <stdexcept>

#include "convert/convert_error.h"
#include "tests/modal_answer.h"
#include "tests/ui_fakes.h"
#include "ui/error_report.h"

namespace brindlewick::test {

class ErrorReportTest : public QObject {
  Q_OBJECT

 private slots:
  void fullStopIsAppendedAfterCharactersBeyondTheFullStop_data();
  void fullStopIsAppendedAfterCharactersBeyondTheFullStop();
  void everyKindOfErrorIsReportedAndStopsThere_data();
  void everyKindOfErrorIsReportedAndStopsThere();
  void realMessageBoxShowsTheErrorWithStopIconAndOk();
};

void ErrorReportTest::fullStopIsAppendedAfterCharactersBeyondTheFullStop_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "Range check error" << "Range check error.";
  QTest::newRow("path") << "Cannot create file /art/ship.86s" << "Cannot create file /art/ship.86s.";
  QTest::newRow("digit") << "Error 5" << "Error 5.";
  QTest::newRow("slash, just after the full stop") << "Cannot open file /art/" << "Cannot open file /art/.";
  QTest::newRow("full stop") << "Done." << "Done.";
  QTest::newRow("hyphen, just before it") << "Cut off -" << "Cut off -";
  QTest::newRow("bracket") << "Failed (2)" << "Failed (2)";
  QTest::newRow("exclamation mark") << "Failed!" << "Failed!";
  QTest::newRow("letter beyond ASCII") << QString::fromUtf8("Datei für") << QString::fromUtf8("Datei für.");
  QTest::newRow("empty") << "" << "";
}

void ErrorReportTest::fullStopIsAppendedAfterCharactersBeyondTheFullStop() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(ErrorReportText(message), shown);
}

void ErrorReportTest::everyKindOfErrorIsReportedAndStopsThere_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("shown");
  QTest::newRow("conversion error") << 0 << "Bitmap image is not valid.";
  QTest::newRow("out of memory") << 1 << "Out of memory.";
  QTest::newRow("other standard error") << 2 << "Stream read error.";
  QTest::newRow("not a standard error") << 3 << "Unknown error.";
  QTest::newRow("path with control characters")
      << 4 << QString::fromUtf8("Cannot open file /a\u240Ab\u240D\u241B]0;x\u2407\uFFFDc.bmp.");
}

void ErrorReportTest::everyKindOfErrorIsReportedAndStopsThere() {
  QFETCH(int, kind);
  QFETCH(QString, shown);
  RecordingMessageBoxes boxes;
  ErrorReport report(nullptr, boxes);
  bool ranOn = false;
  report.Run([&] {
    if (kind == 0) throw InvalidBitmapError(messages::kBitmapNotValid);
    if (kind == 1) throw std::bad_alloc();
    if (kind == 2) throw std::runtime_error(messages::kStreamReadError);
    if (kind == 3) throw 42;
    if (kind == 4) throw ConvertError(messages::CannotOpenFile("/a\nb\r\033]0;x\a\xE2\x80\xAE" "c.bmp"));
    ranOn = true;
  });
  QVERIFY(!ranOn);
  QCOMPARE(boxes.shown.size(), std::size_t{1});
  QCOMPARE(boxes.shown[0].text, shown);
  QCOMPARE(boxes.shown[0].caption, QString("Brindlewick"));
  QCOMPARE(boxes.shown[0].icon, QMessageBox::Critical);
}

void ErrorReportTest::realMessageBoxShowsTheErrorWithStopIconAndOk() {
  QtMessageBoxes boxes;
  ErrorReport report(nullptr, boxes);
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QAbstractButton*> buttons;
  AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    text = box->text();
    caption = box->windowTitle();
    icon = box->icon();
    buttons = box->buttons();
    box->button(QMessageBox::Ok)->click();
  });
  report.Run([] { throw ConvertError(messages::CannotOpenFile("/art/ship.bmp")); });
  QCOMPARE(text, QString("Cannot open file /art/ship.bmp."));
  QCOMPARE(caption, QString("Brindlewick"));
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(buttons.size(), 1);
}

}  // namespace brindlewick::test

QTEST_MAIN(brindlewick::test::ErrorReportTest)
#include "error_report_test.moc"
