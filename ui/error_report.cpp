#include "ui/error_report.h"

#include <exception>
#include <new>

#include "convert/convert_error.h"
#include "ui/application_title.h"

namespace brindlewick {
namespace {

// The message of the exception being handled. Conversion errors carry the exact text the user
// sees, their paths as the system's bytes.
std::string CurrentErrorMessage() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return messages::kOutOfMemory;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

void ShowCurrentError(MessageBoxes& boxes) noexcept {
  try {
    boxes.Show({kApplicationTitle, ErrorReportText(CurrentErrorMessage()), MessageIcon::kError});
  } catch (...) {
    // Nothing is left to report with (showing the box itself failed, for want of memory);
    // the program goes on all the same.
  }
}

}  // namespace brindlewick
