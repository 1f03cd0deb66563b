#pragma once

// A whole picture handed to a row-fed step a row at a time, as a reader that gives rows would.

#include <cstddef>
#include <cstdint>
#include <span>

#include "convert/decode/picture.h"

namespace brindlewick {

// Calls `row(argb, oneBitIndex)` for each row of `picture`, top first: the row's pixels and,
// for a one-bit picture, their colour-table indices (else an empty span).
template <typename RowVisitor>
void ForEachPictureRow(const Bitmap& picture, RowVisitor row) {
  const auto width = static_cast<std::size_t>(picture.width);
  const std::span<const uint32_t> argb(picture.argb);
  for (int64_t y = 0; y < picture.height; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * width;
    row(argb.subspan(first, width), picture.oneBit ? std::span<const uint8_t>(picture.oneBit->index).subspan(first, width)
                                                   : std::span<const uint8_t>());
  }
}

}  // namespace brindlewick
