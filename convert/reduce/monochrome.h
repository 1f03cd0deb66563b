#pragma once

// The reduction of a picture to one bit per pixel: straight to the sprite's rows, top row
// first, whole bytes, the leftmost pixel in the most significant bit, a 1 bit for a set pixel
// and the bits beyond the picture's width clear.

#include <cstdint>
#include <memory>
#include <utility>
#include <span>
#include <vector>

#include "convert/common/sprite_image.h"
#include "convert/decode/picture.h"
#include "convert/reduce/reduction_options.h"

namespace brindlewick {

struct MonochromeBitmap {
  int64_t width = 0;  // the picture's size, which the sprite's rows round up to whole bytes
  int64_t height = 0;
  TSpriteImage sprite;

  // Whether pixel (x, y), y counted from the top, is set.
  bool Set(int64_t x, int64_t y) const {
    const uint8_t byte = sprite.rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.bytesPerRow) +
                                     static_cast<std::size_t>(x / 8)];
    return (byte >> (7 - x % 8)) & 1;
  }
};

// With the default options, a 1-bit picture keeps its colour-table indices: every pixel of
// the first colour is set. Any other picture is drawn over white: a pixel stays clear only when
// its colour is exactly white or it is fully transparent; every other colour is set.
//
// Any other options make every picture, 1-bit ones too, go by the luminance each pixel shows
// over white (convert/reduce/luminance.h): below the threshold, or dithered, it is set;
// without either the exact-white rule applies; then `invert` swaps set and clear.
MonochromeBitmap ReduceToMonochrome(const Bitmap& picture, const ReductionOptions& options = {});

class Ditherer;

// The same reduction a row at a time, top row first, straight into the sprite's rows: what
// ReduceToMonochrome makes of a picture whose rows are given in turn.
class MonochromeRows {
 public:
  MonochromeRows(int64_t width, int64_t height, const ReductionOptions& options);
  ~MonochromeRows();
  MonochromeRows(const MonochromeRows&) = delete;
  MonochromeRows& operator=(const MonochromeRows&) = delete;

  // The next row: its `width` pixels of 0xAARRGGBB and, for a one-bit picture, their
  // colour-table indices (else empty). Rows past the height are ignored.
  void ReduceRow(std::span<const uint32_t> argb, std::span<const uint8_t> oneBitIndex);

  // The sprite; rows never given stay clear.
  MonochromeBitmap Finish() { return std::move(mono_); }

 private:
  void ReduceByDefaultRule(std::span<const uint32_t> argb, std::span<const uint8_t> oneBitIndex, uint8_t* row);
  void ReduceByLuminance(std::span<const uint32_t> argb, uint8_t* row);

  ReductionOptions options_;
  MonochromeBitmap mono_;
  int64_t y_ = 0;  // the next row
  std::unique_ptr<Ditherer> ditherer_;
  // One row's worth of each step's results, kept from row to row.
  std::vector<int32_t> luminance_;
  std::vector<uint8_t> white_;
  std::vector<uint8_t> set_;
};

}  // namespace brindlewick
