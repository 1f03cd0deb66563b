#include "convert/reduce/monochrome.h"

#include <algorithm>
#include <span>

#include "convert/reduce/bit_packing.h"
#include "convert/reduce/dither.h"
#include "convert/reduce/luminance.h"
#include "convert/reduce/picture_rows.h"

namespace brindlewick {
namespace {

// Without a branch, so that a row packs in straight-line code.
bool StaysWhite(uint32_t argb) {
  return static_cast<bool>(static_cast<unsigned>((argb >> 24) == 0) | static_cast<unsigned>((argb & 0xFFFFFF) == 0xFFFFFF));
}

// LuminanceOverWhite of every pixel of a row; a row with no transparency, as most are, takes
// a loop with no branch or division in it, which the compiler vectorises.
void ShownLuminance(std::span<const uint32_t> argb, std::vector<int32_t>& luminance) {
  uint32_t allBits = 0xFFFFFFFFu;
  for (const uint32_t pixel : argb) allBits &= pixel;
  if (allBits >> 24 == 0xFF) {
    std::transform(argb.begin(), argb.end(), luminance.begin(), RgbLuminance);
  } else {
    std::transform(argb.begin(), argb.end(), luminance.begin(), LuminanceOverWhite);
  }
}

}  // namespace

MonochromeRows::MonochromeRows(int64_t width, int64_t height, const ReductionOptions& options) : options_(options) {
  mono_.width = width;
  mono_.height = height;
  mono_.sprite = BlankSprite(width, height);
  const auto w = static_cast<std::size_t>(width);
  set_.resize(w);
  if (options_.IsDefault()) return;
  luminance_.resize(w);
  white_.resize(w);
  if (options_.dither != DitherMethod::kNone) ditherer_ = std::make_unique<Ditherer>(options_.dither, w);
}

MonochromeRows::~MonochromeRows() = default;

void MonochromeRows::ReduceRow(std::span<const uint32_t> argb, std::span<const uint8_t> oneBitIndex) {
  if (y_ >= mono_.height) return;
  uint8_t* row = SpriteRow(mono_.sprite, y_++);
  if (options_.IsDefault()) {
    ReduceByDefaultRule(argb, oneBitIndex, row);
  } else {
    ReduceByLuminance(argb, row);
  }
}

// The default rule: the index for 1-bit pictures, exact white for every other.
void MonochromeRows::ReduceByDefaultRule(std::span<const uint32_t> argb, std::span<const uint8_t> oneBitIndex,
                                         uint8_t* row) {
  // Each pixel's bit in a loop of its own, which vectorises, then packed eight at a time. The
  // loops go through local pointers: a byte stored through a member could be the member
  // itself, as far as the compiler knows, which keeps it from vectorising.
  const std::size_t width = set_.size();
  uint8_t* set = set_.data();
  if (!oneBitIndex.empty()) {
    const uint8_t* index = oneBitIndex.data();
    for (std::size_t x = 0; x < width; ++x) set[x] = index[x] == 0;
  } else {
    const uint32_t* pixels = argb.data();
    for (std::size_t x = 0; x < width; ++x) set[x] = !StaysWhite(pixels[x]);
  }
  PackSetBytes(row, set, width);
}

void MonochromeRows::ReduceByLuminance(std::span<const uint32_t> argb, uint8_t* row) {
  const std::size_t width = set_.size();
  ShownLuminance(argb.first(width), luminance_);
  const int32_t* luminance = luminance_.data();
  uint8_t* white = white_.data();
  uint8_t* set = set_.data();
  if (ditherer_) {
    ditherer_->ReduceRow(luminance_, white_);
  } else {
    // Without a threshold, clear only what shows pure white: the exact-white rule.
    const int32_t threshold = options_.threshold ? *options_.threshold * kLuminanceScale : kWhiteLuminance;
    for (std::size_t x = 0; x < width; ++x) white[x] = luminance[x] >= threshold;
  }
  const bool invert = options_.invert;
  for (std::size_t x = 0; x < width; ++x) set[x] = (white[x] != 0) == invert;
  PackSetBytes(row, set, width);
}

MonochromeBitmap ReduceToMonochrome(const Bitmap& picture, const ReductionOptions& options) {
  MonochromeRows rows(picture.width, picture.height, options);
  ForEachPictureRow(picture, [&rows](std::span<const uint32_t> argb, std::span<const uint8_t> index) {
    rows.ReduceRow(argb, index);
  });
  return rows.Finish();
}

}  // namespace brindlewick
