#pragma once

// Pictures drawn as text for tests: one string per row, one character per pixel.
//   '#' black   '+' dark grey (0x555555)   '-' light grey (0xAAAAAA)   '.' white
//   ' ' fully transparent (alpha 0)        'k' the key colour kKey, opaque

#include <cstdint>
#include <string>
#include <vector>

#include "convert/decode/picture.h"
#include "tests/support/bmp_builder.h"

namespace brindlewick::test {

inline constexpr uint32_t kKey = 0xFF00FF;

inline uint32_t ArtColour(char c) {
  switch (c) {
    case '#': return 0xFF000000;
    case '+': return 0xFF555555;
    case '-': return 0xFFAAAAAA;
    case ' ': return 0x00FFFFFF;
    case 'k': return 0xFF000000 | kKey;
    default: return 0xFFFFFFFF;
  }
}

inline Bitmap Art(const std::vector<std::string>& rows) {
  Bitmap picture;
  picture.width = static_cast<int64_t>(rows.at(0).size());
  picture.height = static_cast<int64_t>(rows.size());
  for (const std::string& row : rows) {
    for (char c : row) picture.argb.push_back(ArtColour(c));
  }
  return picture;
}

// The same picture as a 32-bit BMP file with an alpha channel.
inline std::vector<uint8_t> ArtBmp(const std::vector<std::string>& rows) {
  return Argb32Bmp(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()),
                   [&](int x, int y) { return ArtColour(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]); });
}

}  // namespace brindlewick::test
