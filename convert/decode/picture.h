#pragma once

// The decoded picture every reader produces and every later step (the reduction to one bit per
// pixel, the preview) consumes.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace brindlewick {

// What a 1-bit picture brings besides its colours. Its reduction goes by colour-table index,
// not by colour: every pixel of the first entry becomes a set pixel, whatever the entries'
// colours are.
struct OneBitPixels {
  // The colour-table index (0 or 1) of every pixel, in the order of Bitmap::argb.
  std::vector<uint8_t> index;
  // The colours (0xAARRGGBB) that index 0 and index 1 show, as argb holds them: for the
  // command line's warning when the first colour is the lighter one.
  std::array<uint32_t, 2> colours{};
};

// A decoded picture, top row first.
struct Bitmap {
  int64_t width = 0;
  int64_t height = 0;
  // One 0xAARRGGBB value per pixel, width * height of them, rows top first.
  std::vector<uint32_t> argb;
  // Present for 1-bit pictures only.
  std::optional<OneBitPixels> oneBit;
};

}  // namespace brindlewick
