#pragma once

// The luminance of a pixel as it shows over a white surface, in thousandths of a level
// (0 to 255000), from 0.299 R + 0.587 G + 0.114 B. Integer thousandths keep every rule exact:
// the weights sum to 1000, so only pure white reaches 255000 and only pure black is 0.

#include <cstdint>

namespace brindlewick {

inline constexpr int32_t kLuminanceScale = 1000;
inline constexpr int32_t kWhiteLuminance = 255 * kLuminanceScale;

constexpr int32_t RgbLuminance(uint32_t rgb) {
  return static_cast<int32_t>(299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF));
}

// `argb` is 0xAARRGGBB; a fully transparent pixel is white, a partly transparent one is mixed
// with white in proportion to its alpha. Rounded down, so that a pixel comes out white exactly
// when the exact-white rule keeps it clear: white itself, or fully transparent.
constexpr int32_t LuminanceOverWhite(uint32_t argb) {
  const int32_t alpha = static_cast<int32_t>(argb >> 24);
  if (alpha == 255) return RgbLuminance(argb);
  return (RgbLuminance(argb) * alpha + kWhiteLuminance * (255 - alpha)) / 255;
}

}  // namespace brindlewick
