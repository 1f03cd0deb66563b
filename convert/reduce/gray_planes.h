#pragma once

// Grayscale as two monochrome planes, for routines that show them in turn (the dark plane for
// two frames of three, the light one for the third, or the like) so that the eye mixes them.

#include <cstdint>

#include "convert/decode/picture.h"
#include "convert/reduce/mask.h"
#include "convert/common/sprite_image.h"

namespace brindlewick {

// The shade a pixel takes, darkest first. Four levels: black, dark grey, light grey, white
// (the nearest of 0, 85, 170 and 255 by luminance). Three levels: black, grey, white (the
// nearest of 0, 128 and 255). Transparent pixels are white.
enum class Shade { kBlack, kDarkGrey, kLightGrey, kWhite };
Shade ShadeOf(uint32_t argb, int levels, ColourKey key);

struct GrayPlanes {
  TSpriteImage dark;   // set for black and dark grey (the three-level grey too)
  TSpriteImage light;  // set for black and light grey
};

// `levels` is 3 or 4. The bits beyond the picture's width are clear in both planes.
GrayPlanes SplitIntoPlanes(const Bitmap& picture, int levels, ColourKey key);

}  // namespace brindlewick
