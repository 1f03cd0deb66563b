#pragma once

// A one-bit greyscale PNG of a sprite: a set pixel black, a clear one white, as wide as the
// sprite's rows. The image data goes in stored (uncompressed) deflate blocks in a zlib stream;
// a sprite is at most a few kilobytes, so compressing it would buy nothing worth the code.

#include <cstdint>
#include <vector>

#include "convert/common/sprite_image.h"

namespace brindlewick {

std::vector<uint8_t> SpritePngBytes(const TSpriteImage& sprite);

}  // namespace brindlewick
