#include "ui/error_report.h"

#include "convert/current_error.h"
#include "ui/application_title.h"
#include "ui/visible_text.h"

namespace brindlewick {
namespace {

// Conversion errors carry the exact text the user sees; their paths are bytes in the system's
// encoding, hence fromLocal8Bit, and may hold control characters, shown as symbols.
QString CurrentErrorText() { return WithVisibleControls(QString::fromLocal8Bit(CurrentErrorMessage())); }

}  // namespace

QString ErrorReportText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ErrorReport::ShowCurrentError() noexcept {
  try {
    messageBoxes_.Show(parent_, {QString::fromLatin1(kApplicationTitle), ErrorReportText(CurrentErrorText()),
                                 QMessageBox::Critical});
  } catch (...) {
    // Nothing is left to report with (showing the box itself failed, for want of memory);
    // the program goes on all the same.
  }
}

}  // namespace brindlewick
