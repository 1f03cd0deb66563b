#include "convert/reduce/mask.h"

#include "convert/reduce/bit_packing.h"

namespace brindlewick {

TSpriteImage TransparencyMask(const Bitmap& picture, ColourKey key) {
  return PackSprite(picture.width, picture.height, true, [&](int64_t x, int64_t y) {
    return IsTransparent(picture.argb[static_cast<std::size_t>(y * picture.width + x)], key);
  });
}

void ClearMasked(TSpriteImage& sprite, const TSpriteImage& mask) {
  for (std::size_t i = 0; i < sprite.rows.size(); ++i) sprite.rows[i] = static_cast<uint8_t>(sprite.rows[i] & ~mask.rows[i]);
}

std::vector<uint8_t> InterleaveRows(const TSpriteImage& sprite, const TSpriteImage& mask) {
  std::vector<uint8_t> out;
  out.reserve(sprite.rows.size() * 2);
  for (std::size_t i = 0; i < sprite.rows.size(); ++i) {
    out.push_back(sprite.rows[i]);
    out.push_back(mask.rows[i]);
  }
  return out;
}

}  // namespace brindlewick
