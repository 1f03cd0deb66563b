#include "ui/qt/entry_tool_tips.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>

#include "ui/qt/visible_controls_delegate.h"

namespace brindlewick {
namespace {

class EntryToolTips final : public QObject {
 public:
  explicit EntryToolTips(QListWidget& list) : QObject(&list), list_(list) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    const auto* help = static_cast<const QHelpEvent*>(event);
    if (const QListWidgetItem* item = list_.itemAt(help->pos())) {
      QToolTip::showText(help->globalPos(), WithVisibleControls(item->text()), list_.viewport(), list_.visualItemRect(item));
    } else {
      QToolTip::hideText();
    }
    return true;
  }

 private:
  QListWidget& list_;
};

}  // namespace

void ShowEntriesAsToolTips(QListWidget& list) { list.viewport()->installEventFilter(new EntryToolTips(list)); }

}  // namespace brindlewick
