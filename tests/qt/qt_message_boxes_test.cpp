// The real Qt message box that the common error report shows, answered by a timer.

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include "convert/common/convert_error.h"
#include "tests/qt/modal_answer.h"
#include "ui/error_report.h"
#include "ui/qt/qt_message_boxes.h"

namespace brindlewick::test {

class QtMessageBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void errorIsShownWithStopIconAndOk();
};

void QtMessageBoxesTest::errorIsShownWithStopIconAndOk() {
  QtMessageBoxes boxes;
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
  // A path beyond ASCII arrives as the system's bytes and is shown as its characters.
  RunUnderErrorReport(boxes, [] { throw ConvertError(messages::CannotOpenFile("/art/sch\xC3\xBC.bmp")); });
  QCOMPARE(text, QString::fromUtf8("Cannot open file /art/sch\xC3\xBC.bmp."));
  QCOMPARE(caption, QString("Brindlewick"));
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(buttons.size(), 1);

  // Control characters in a path are shown as symbols, and markup as the text it is.
  AnswerNextModal([&](QWidget* modal) {
    text = static_cast<QMessageBox*>(modal)->text();
    static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
  });
  RunUnderErrorReport(boxes, [] { throw ConvertError(messages::CannotOpenFile("/a\nb\r\033]0;x\a\xE2\x80\xAE<b>c.bmp")); });
  QCOMPARE(text, QString::fromUtf8("Cannot open file /a\u240Ab\u240D\u241B]0;x\u2407\uFFFD<b>c.bmp."));
}

}  // namespace brindlewick::test

QTEST_MAIN(brindlewick::test::QtMessageBoxesTest)
#include "qt_message_boxes_test.moc"
