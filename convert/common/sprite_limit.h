#pragma once

// The largest picture a sprite can be made of. Every check of the limit, and every text that
// names it, comes from these two constants.

#include <cstdint>

namespace brindlewick {

inline constexpr int64_t kMaxSpriteWidth = 128;
inline constexpr int64_t kMaxSpriteHeight = 64;

inline bool FitsSprite(int64_t width, int64_t height) {
  return width <= kMaxSpriteWidth && height <= kMaxSpriteHeight;
}

}  // namespace brindlewick
