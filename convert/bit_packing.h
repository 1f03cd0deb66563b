#pragma once

#include <cstdint>

#include "convert/sprite.h"
#include "convert/sprite_image.h"

namespace brindlewick {

// A sprite of `width` x `height` pixels whose bit (x, y) is isSet(x, y); the bits beyond the
// width, up to a whole byte, are `padding`.
template <typename IsSet>
TSpriteImage PackSprite(int64_t width, int64_t height, bool padding, IsSet isSet) {
  TSpriteImage sprite;
  sprite.bytesPerRow = static_cast<int>(RoundUp(width, 8));
  sprite.width = sprite.bytesPerRow * 8;
  sprite.height = static_cast<int>(height);
  sprite.rows.assign(static_cast<std::size_t>(sprite.bytesPerRow) * static_cast<std::size_t>(height), 0);
  for (int64_t y = 0; y < height; ++y) {
    for (int64_t x = 0; x < sprite.width; ++x) {
      const bool set = x < width ? isSet(x, y) : padding;
      if (set) sprite.rows[static_cast<std::size_t>(y * sprite.bytesPerRow + x / 8)] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
  }
  return sprite;
}

}  // namespace brindlewick
