#pragma once

#include <cstdint>

namespace brindlewick {

// The whole part of dividend / divisor, plus 1 when the division leaves a remainder
// (dividend >= 0, divisor > 0): whole bytes for a row of pixels, among others.
constexpr int64_t RoundUp(int64_t dividend, int64_t divisor) {
  return dividend / divisor + (dividend % divisor != 0 ? 1 : 0);
}

}  // namespace brindlewick
