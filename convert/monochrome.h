#pragma once

// The reduction of a picture to one bit per pixel, kept as a 1-bit BMP stores it: rows bottom
// first, each padded to whole 32-bit words, a 0 bit for a pixel that becomes a set sprite pixel.

#include <cstdint>
#include <vector>

#include "convert/picture.h"
#include "convert/reduction_options.h"

namespace brindlewick {

struct MonochromeBitmap {
  int64_t width = 0;
  int64_t height = 0;
  uint64_t stride = 0;  // bytes per stored row
  std::vector<uint8_t> rows;  // stride * height bytes, bottom row first, most significant bit leftmost

  // The stored bit of pixel (x, y), y counted from the top.
  bool Bit(int64_t x, int64_t y) const {
    const uint8_t byte = rows[static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x / 8)];
    return (byte >> (7 - x % 8)) & 1;
  }
};

// With the default options, a 1-bit picture keeps its bits (its colour-table indices). Any
// other picture is redrawn onto a white surface: a pixel stays white (bit 1) only when its
// colour is exactly white or it is fully transparent; every other colour becomes black (bit 0).
//
// Any other options make every picture, 1-bit ones too, go by the luminance each pixel shows
// over white (convert/luminance.h): below the threshold, or dithered, it is black; without
// either the exact-white rule applies; then `invert` swaps black and white.
//
// In every case the bits beyond the picture's width are 1, so that they come out clear in the
// sprite.
MonochromeBitmap ReduceToMonochrome(const Bitmap& picture, const ReductionOptions& options = {});

}  // namespace brindlewick
