#pragma once

// A sprite's rows, without the size bytes, as one line of upper-case hex digits: the form in
// which BASIC sprite routines take a sprite.

#include <string>

#include "convert/common/sprite_image.h"

namespace brindlewick {

inline std::string SpriteHexLine(const TSpriteImage& sprite) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line;
  line.reserve(sprite.rows.size() * 2 + 1);
  for (uint8_t byte : sprite.rows) {
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0x0F];
  }
  return line + '\n';
}

}  // namespace brindlewick
