#pragma once

// The TI-86 screen, which a picture variable holds whole: 128 pixels wide and 63 rows high
// (the calculator's 64th row is not part of a picture). Every check of a picture's size, and
// every text that names it, comes from these two constants.

#include <cstdint>

namespace brindlewick {

inline constexpr int kPictureWidth = 128;
inline constexpr int kPictureHeight = 63;

// A picture can show a sprite of at most 128 x 63 pixels: one 64 pixels high would lose its
// last row.
inline bool FitsPicture(int64_t width, int64_t height) { return width <= kPictureWidth && height <= kPictureHeight; }

}  // namespace brindlewick
