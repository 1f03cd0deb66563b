#include "convert/monochrome.h"

#include <algorithm>
#include <optional>
#include <span>

#include "convert/dither.h"
#include "convert/luminance.h"
#include "convert/row_stride.h"

namespace brindlewick {
namespace {

bool StaysWhite(uint32_t argb) { return (argb >> 24) == 0 || (argb & 0xFFFFFF) == 0xFFFFFF; }

// Packs one row, eight pixels to a byte built in a register; `isWhite(x)` gives pixel x's bit.
// The bits beyond the width are 1.
template <typename IsWhite>
void PackRow(uint8_t* row, std::size_t width, IsWhite isWhite) {
  for (std::size_t x0 = 0; x0 < width; x0 += 8) {
    const std::size_t n = std::min<std::size_t>(8, width - x0);
    unsigned byte = n < 8 ? 0xFFu >> n : 0u;
    for (std::size_t i = 0; i < n; ++i) byte |= static_cast<unsigned>(isWhite(x0 + i)) << (7 - i);
    row[x0 / 8] = static_cast<uint8_t>(byte);
  }
}

MonochromeBitmap BlankMonochrome(const Bitmap& picture) {
  MonochromeBitmap mono;
  mono.width = picture.width;
  mono.height = picture.height;
  mono.stride = RowStride(static_cast<uint64_t>(picture.width), 1);
  mono.rows.assign(mono.stride * static_cast<uint64_t>(picture.height), 0);
  return mono;
}

uint8_t* StoredRow(MonochromeBitmap& mono, int64_t y) {
  return mono.rows.data() + static_cast<std::size_t>(mono.height - 1 - y) * mono.stride;
}

// The default rule: the index for 1-bit pictures, exact white for every other.
MonochromeBitmap ReduceByDefaultRule(const Bitmap& picture) {
  MonochromeBitmap mono = BlankMonochrome(picture);
  const bool keepsBits = picture.oneBit.has_value();
  const auto width = static_cast<std::size_t>(picture.width);
  for (int64_t y = 0; y < picture.height; ++y) {
    uint8_t* row = StoredRow(mono, y);
    const std::size_t first = static_cast<std::size_t>(y) * width;
    if (keepsBits) {
      const uint8_t* index = picture.oneBit->index.data() + first;
      PackRow(row, width, [index](std::size_t x) { return index[x] != 0; });
    } else {
      const uint32_t* argb = picture.argb.data() + first;
      PackRow(row, width, [argb](std::size_t x) { return StaysWhite(argb[x]); });
    }
  }
  return mono;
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

MonochromeBitmap ReduceByLuminance(const Bitmap& picture, const ReductionOptions& options) {
  MonochromeBitmap mono = BlankMonochrome(picture);
  const auto width = static_cast<std::size_t>(picture.width);
  // Without a threshold, clear only what shows pure white: the exact-white rule.
  const int32_t threshold = options.threshold ? *options.threshold * kLuminanceScale : kWhiteLuminance;
  std::optional<Ditherer> ditherer;
  if (options.dither != DitherMethod::kNone) ditherer.emplace(options.dither, width);

  std::vector<int32_t> luminance(width);
  std::vector<uint8_t> white(width);
  for (int64_t y = 0; y < picture.height; ++y) {
    const uint32_t* argb = picture.argb.data() + static_cast<std::size_t>(y) * width;
    ShownLuminance(std::span(argb, width), luminance);
    if (ditherer) {
      ditherer->ReduceRow(luminance, white);
    } else {
      for (std::size_t x = 0; x < width; ++x) white[x] = luminance[x] >= threshold;
    }
    PackRow(StoredRow(mono, y), width, [&](std::size_t x) { return (white[x] != 0) != options.invert; });
  }
  return mono;
}

}  // namespace

MonochromeBitmap ReduceToMonochrome(const Bitmap& picture, const ReductionOptions& options) {
  return options.IsDefault() ? ReduceByDefaultRule(picture) : ReduceByLuminance(picture, options);
}

}  // namespace brindlewick
