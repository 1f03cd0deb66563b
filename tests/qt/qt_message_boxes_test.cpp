// The real Qt message box that the common error report shows, answered by a timer.

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include "convert/convert_error.h"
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
}

}  // namespace brindlewick::test

QTEST_MAIN(brindlewick::test::QtMessageBoxesTest)
#include "qt_message_boxes_test.moc"
