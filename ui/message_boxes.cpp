#include "ui/message_boxes.h"

namespace brindlewick {

void QtMessageBoxes::Show(QWidget* parent, const MessageBoxRequest& request) {
  QMessageBox box(request.icon, request.caption, request.text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace brindlewick
