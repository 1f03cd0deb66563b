#include "ui/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace brindlewick {

void QtMessageBoxes::Show(const MessageBoxRequest& request) {
  const QMessageBox::Icon icon = request.icon == MessageIcon::kError ? QMessageBox::Critical : QMessageBox::NoIcon;
  QMessageBox box(icon, QString::fromLocal8Bit(request.caption), QString::fromLocal8Bit(request.text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

}  // namespace brindlewick
