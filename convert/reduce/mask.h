#pragma once

// The AND mask of a sprite: a 1 bit wherever the picture is transparent, so that a routine ANDs
// the mask onto the screen (keeping what shows through) and then ORs the sprite onto it.

#include <cstdint>
#include <optional>
#include <vector>

#include "convert/decode/picture.h"
#include "convert/common/sprite_image.h"

namespace brindlewick {

// A colour that counts as transparent, 0xRRGGBB.
using ColourKey = std::optional<uint32_t>;

// Fully transparent (alpha 0), or exactly the key colour whatever its alpha.
inline bool IsTransparent(uint32_t argb, ColourKey key) {
  return (argb >> 24) == 0 || (key && (argb & 0xFFFFFF) == *key);
}

// The mask of `picture`. The bits beyond its width are 1: the sprite covers nothing there.
TSpriteImage TransparencyMask(const Bitmap& picture, ColourKey key);

// Clears the sprite's bits wherever the mask's are set: a transparent pixel never draws.
void ClearMasked(TSpriteImage& sprite, const TSpriteImage& mask);

// The rows of sprite and mask (of one size) woven together a byte at a time: each row's first
// sprite byte, its first mask byte, its second sprite byte, and so on.
std::vector<uint8_t> InterleaveRows(const TSpriteImage& sprite, const TSpriteImage& mask);

}  // namespace brindlewick
