#include "ui/qt/enter_clicks.h"

#include <QKeyEvent>
#include <QPushButton>

namespace brindlewick {
namespace {

class EnterClicks final : public QObject {
 public:
  explicit EnterClicks(QPushButton& button) : QObject(&button), button_(button) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (button_.isEnabled()) button_.click();
    return true;
  }

 private:
  QPushButton& button_;
};

}  // namespace

void ClickOnEnter(QPushButton& button) { button.installEventFilter(new EnterClicks(button)); }

}  // namespace brindlewick
