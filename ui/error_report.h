#pragma once

// The common error report: the one place where an error raised inside any of the window's
// handlers ends up. It shows the error's message in a modal message box and lets the program
// go on, so that no exception ever reaches Qt's event loop.

#include <QString>

#include "ui/message_boxes.h"

class QWidget;

namespace brindlewick {

// The text shown for an error: its message, with a full stop appended when the message's last
// character comes after "." in character-code order (so "...file /a/b" gains one, while
// "...(3)" or a message already ending in "." or "!" does not).
QString ErrorReportText(const QString& message);

class ErrorReport {
 public:
  ErrorReport(QWidget* parent, MessageBoxes& messageBoxes) : parent_(parent), messageBoxes_(messageBoxes) {}

  // Runs `handler`; whatever it throws is shown and goes no further.
  template <typename Handler>
  void Run(Handler&& handler) noexcept {
    try {
      handler();
    } catch (...) {
      ShowCurrentError();
    }
  }

 private:
  // Only to be called inside a catch block.
  void ShowCurrentError() noexcept;

  QWidget* parent_;
  MessageBoxes& messageBoxes_;
};

}  // namespace brindlewick
