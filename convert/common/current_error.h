#pragma once

// The message of the exception being handled, for the window's error report and the command
// line's per-file report alike, so that both catch the same and say the same.

#include <exception>
#include <new>
#include <string>

#include "convert/common/messages.h"

namespace brindlewick {

// Only to be called inside a catch block.
inline std::string CurrentErrorMessage() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return messages::kOutOfMemory;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return messages::kUnknownError;
  }
}

}  // namespace brindlewick
