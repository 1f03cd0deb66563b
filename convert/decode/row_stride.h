#pragma once

#include <cstdint>

namespace brindlewick {

// A stored BMP row is padded to a whole number of 32-bit words. This is the one place that
// says so. Computed in 64 bits so
// that any width a header can claim (up to 2^31 at 32 bits per pixel) cannot overflow.
constexpr uint64_t RowStride(uint64_t widthPixels, uint64_t bitsPerPixel) {
  return (widthPixels * bitsPerPixel + 31) / 32 * 4;
}

}  // namespace brindlewick
