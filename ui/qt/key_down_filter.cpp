#include "ui/qt/key_down_filter.h"

#include <QKeyEvent>

namespace brindlewick {

KeyDownFilter::KeyDownFilter(QObject* control) : QObject(control) { control->installEventFilter(this); }

bool KeyDownFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    emit keyDown(key->key(), key->modifiers());
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace brindlewick
