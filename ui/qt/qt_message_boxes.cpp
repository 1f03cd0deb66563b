#include "ui/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/qt/visible_controls_delegate.h"

namespace brindlewick {

void QtMessageBoxes::Show(const MessageBoxRequest& request) {
  const QMessageBox::Icon icon = request.icon == MessageIcon::kError ? QMessageBox::Critical : QMessageBox::NoIcon;
  QMessageBox box(icon, QString::fromLocal8Bit(request.caption),
                  WithVisibleControls(QString::fromLocal8Bit(request.text)), QMessageBox::Ok,
                  QApplication::activeWindow());
  // A path is text, never markup, whatever characters its name holds.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace brindlewick
