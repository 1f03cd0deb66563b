#pragma once

// The common error report: the one place where an error raised inside any of the window's
// handlers ends up. It shows the error's message in a modal message box and lets the program
// go on, so that no exception ever reaches a toolkit's event loop.

#include <string>
#include <string_view>

#include "ui/message_boxes.h"

namespace brindlewick {

// The text shown for an error: its message, with a full stop appended when the message's last
// character comes after "." in character-code order (so "...file /a/b" gains one, while
// "...(3)" or a message already ending in "." or "!" does not). Bytes beyond ASCII, the last
// byte of a character in any multi-byte encoding, count as coming after it, and so do control
// characters, which the window shows as symbols.
std::string ErrorReportText(std::string_view message);

// Runs `handler`; whatever it throws is shown through `boxes` and goes no further.
template <typename Handler>
void RunUnderErrorReport(MessageBoxes& boxes, Handler&& handler) noexcept;

// Only to be called inside a catch block.
void ShowCurrentError(MessageBoxes& boxes) noexcept;

template <typename Handler>
void RunUnderErrorReport(MessageBoxes& boxes, Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ShowCurrentError(boxes);
  }
}

}  // namespace brindlewick
