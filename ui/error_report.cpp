#include "ui/error_report.h"

#include "convert/common/current_error.h"
#include "ui/application_title.h"
#include "ui/visible_text.h"

namespace brindlewick {

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  if (text.empty()) return text;
  // A control character is shown as a symbol (visible_text.h), which comes after ".".
  const auto last = static_cast<unsigned char>(text.back());
  if (last > static_cast<unsigned char>('.') || IsControlByte(last)) text += '.';
  return text;
}

void ShowCurrentError(MessageBoxes& boxes) noexcept {
  try {
    // Conversion errors carry the exact text the user sees, their paths as the system's
    // bytes; the face shows their control characters as symbols.
    boxes.Show({kApplicationTitle, ErrorReportText(CurrentErrorMessage()), MessageIcon::kError});
  } catch (...) {
    // Nothing is left to report with (showing the box itself failed, for want of memory);
    // the program goes on all the same.
  }
}

}  // namespace brindlewick
