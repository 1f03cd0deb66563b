#pragma once

// Turns the key presses a widget receives into a signal, so that a form can bind a key-down
// handler to a control like any other event. The key press is never consumed: the control
// still does its own handling of it afterwards.

#include <QObject>

namespace brindlewick {

class KeyDownFilter final : public QObject {
  Q_OBJECT

 public:
  // Watches `control` for as long as both live.
  explicit KeyDownFilter(QObject* control);

 signals:
  // Emitted before the control handles the key; auto-repeated presses come again.
  void keyDown(int key, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace brindlewick
