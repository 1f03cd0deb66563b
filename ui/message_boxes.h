#pragma once

// The seam through which the window shows its modal message boxes, so that tests can answer
// them instead of a person.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace brindlewick {

// A message box with a single OK button.
struct MessageBoxRequest {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box modally and returns when it has been closed.
  virtual void Show(QWidget* parent, const MessageBoxRequest& request) = 0;
};

// The real message boxes.
class QtMessageBoxes final : public MessageBoxes {
 public:
  void Show(QWidget* parent, const MessageBoxRequest& request) override;
};

}  // namespace brindlewick
