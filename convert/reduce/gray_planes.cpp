#include "convert/reduce/gray_planes.h"

#include <array>
#include <span>

#include "convert/reduce/bit_packing.h"
#include "convert/reduce/luminance.h"

namespace brindlewick {
namespace {

struct Level {
  int value;  // 0 to 255
  Shade shade;
};

constexpr std::array<Level, 4> kFourLevels = {{{0, Shade::kBlack}, {85, Shade::kDarkGrey}, {170, Shade::kLightGrey}, {255, Shade::kWhite}}};
constexpr std::array<Level, 3> kThreeLevels = {{{0, Shade::kBlack}, {128, Shade::kDarkGrey}, {255, Shade::kWhite}}};

// The nearest level to a luminance in thousandths; a pixel exactly between two takes the lighter.
Shade Nearest(int32_t luminance, std::span<const Level> levels) {
  Shade best = levels.back().shade;
  int32_t bestDistance = INT32_MAX;
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    const int32_t level = it->value * kLuminanceScale;
    const int32_t distance = luminance > level ? luminance - level : level - luminance;
    if (distance < bestDistance) {
      best = it->shade;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

Shade ShadeOf(uint32_t argb, int levels, ColourKey key) {
  if (IsTransparent(argb, key)) return Shade::kWhite;
  const int32_t luminance = RgbLuminance(argb);
  return levels == 3 ? Nearest(luminance, kThreeLevels) : Nearest(luminance, kFourLevels);
}

GrayPlanes SplitIntoPlanes(const Bitmap& picture, int levels, ColourKey key) {
  auto shade = [&](int64_t x, int64_t y) { return ShadeOf(picture.argb[static_cast<std::size_t>(y * picture.width + x)], levels, key); };
  GrayPlanes planes;
  planes.dark = PackSprite(picture.width, picture.height, false, [&](int64_t x, int64_t y) {
    const Shade s = shade(x, y);
    return s == Shade::kBlack || s == Shade::kDarkGrey;
  });
  planes.light = PackSprite(picture.width, picture.height, false, [&](int64_t x, int64_t y) {
    const Shade s = shade(x, y);
    return s == Shade::kBlack || s == Shade::kLightGrey;
  });
  return planes;
}

}  // namespace brindlewick
