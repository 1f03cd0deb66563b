#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

#include "convert/common/convert_error.h"

namespace brindlewick {

// Narrows a size into a 1- or 2-byte file field, refusing values that do not fit.
template <std::unsigned_integral Narrow>
Narrow CheckedNarrow(int64_t value) {
  if (value < 0 || static_cast<uint64_t>(value) > std::numeric_limits<Narrow>::max()) {
    throw ConvertError(messages::kRangeCheckError);
  }
  return static_cast<Narrow>(value);
}

}  // namespace brindlewick
