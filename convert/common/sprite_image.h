#pragma once

#include <cstdint>
#include <vector>

namespace brindlewick {

// One sprite ready to be written: rows top first, bytesPerRow bytes each, the leftmost pixel in
// the most significant bit of a row's first byte, a 1 bit for a set (black) pixel.
struct TSpriteImage {
  int width = 0;        // bytesPerRow * 8
  int height = 0;       // rows, 1 to 64
  int bytesPerRow = 0;  // 1 to 16
  std::vector<uint8_t> rows;  // bytesPerRow * height bytes
};

}  // namespace brindlewick
