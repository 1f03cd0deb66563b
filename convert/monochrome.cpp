#include "convert/monochrome.h"

#include <algorithm>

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

}  // namespace

MonochromeBitmap ReduceToMonochrome(const Bitmap& picture) {
  MonochromeBitmap mono;
  mono.width = picture.width;
  mono.height = picture.height;
  mono.stride = RowStride(static_cast<uint64_t>(picture.width), 1);
  const bool keepsBits = picture.oneBit.has_value();
  mono.rows.assign(mono.stride * static_cast<uint64_t>(picture.height), 0);

  const auto width = static_cast<std::size_t>(picture.width);
  for (int64_t y = 0; y < picture.height; ++y) {
    uint8_t* row = mono.rows.data() + static_cast<std::size_t>(picture.height - 1 - y) * mono.stride;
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

}  // namespace brindlewick
