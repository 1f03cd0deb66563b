#pragma once

// The one packer of sprite rows: the sprite, its mask and both grey planes are all packed
// here, top row first, eight pixels to a byte, the leftmost pixel in the most significant
// bit, a 1 bit for a set pixel.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "convert/common/round_up.h"
#include "convert/common/sprite_image.h"

namespace brindlewick {

// A sprite of `width` x `height` pixels with every bit clear.
inline TSpriteImage BlankSprite(int64_t width, int64_t height) {
  TSpriteImage sprite;
  sprite.bytesPerRow = static_cast<int>(RoundUp(width, 8));
  sprite.width = sprite.bytesPerRow * 8;
  sprite.height = static_cast<int>(height);
  sprite.rows.assign(static_cast<std::size_t>(sprite.bytesPerRow) * static_cast<std::size_t>(height), 0);
  return sprite;
}

// Packs one row of `width` pixels whose bit x is isSet(x), eight to a byte built in a
// register; the bits beyond the width, up to a whole byte, are `padding`.
template <typename IsSet>
void PackRow(uint8_t* row, std::size_t width, bool padding, IsSet isSet) {
  for (std::size_t x0 = 0; x0 < width; x0 += 8) {
    const std::size_t n = std::min<std::size_t>(8, width - x0);
    unsigned byte = n < 8 && padding ? 0xFFu >> n : 0u;
    for (std::size_t i = 0; i < n; ++i) byte |= static_cast<unsigned>(static_cast<bool>(isSet(x0 + i))) << (7 - i);
    row[x0 / 8] = static_cast<uint8_t>(byte);
  }
}

// The row y of `sprite`, top row first.
inline uint8_t* SpriteRow(TSpriteImage& sprite, int64_t y) {
  return sprite.rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.bytesPerRow);
}

// A sprite of `width` x `height` pixels whose bit (x, y) is isSet(x, y); the bits beyond the
// width, up to a whole byte, are `padding`.
template <typename IsSet>
TSpriteImage PackSprite(int64_t width, int64_t height, bool padding, IsSet isSet) {
  TSpriteImage sprite = BlankSprite(width, height);
  for (int64_t y = 0; y < height; ++y) {
    PackRow(SpriteRow(sprite, y), static_cast<std::size_t>(width), padding,
            [&](std::size_t x) { return isSet(static_cast<int64_t>(x), y); });
  }
  return sprite;
}

}  // namespace brindlewick
