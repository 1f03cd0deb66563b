#include "ui/error_report.h"

#include <exception>
#include <new>

#include "convert/convert_error.h"
#include "ui/application_title.h"

namespace brindlewick {
namespace {

// The message of the exception being handled. Conversion errors carry the exact text the user
// sees; their paths are bytes in the system's encoding, hence fromLocal8Bit.
QString CurrentErrorMessage() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return QString::fromLatin1(messages::kOutOfMemory);
  } catch (const std::exception& error) {
    return QString::fromLocal8Bit(error.what());
  } catch (...) {
    return QString::fromLatin1(messages::kUnknownError);
  }
}

}  // namespace

QString ErrorReportText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ErrorReport::ShowCurrentError() noexcept {
  try {
    messageBoxes_.Show(parent_, {QString::fromLatin1(kApplicationTitle), ErrorReportText(CurrentErrorMessage()),
                                 QMessageBox::Critical});
  } catch (...) {
    // Nothing is left to report with (showing the box itself failed, for want of memory);
    // the program goes on all the same.
  }
}

}  // namespace brindlewick
