#include "convert/sprite_strings.h"

#include <algorithm>

#include "convert/forward_writer.h"
#include "convert/gray_planes.h"
#include "convert/monochrome.h"
#include "convert/range_check.h"
#include "convert/sprite.h"

namespace brindlewick {
namespace {

bool HasSetPixel(const TSpriteImage& sprite) {
  return std::any_of(sprite.rows.begin(), sprite.rows.end(), [](uint8_t b) { return b != 0; });
}

SpriteString StringOf(const char* suffix, const TSpriteImage& sprite) {
  return {suffix, SpriteStringData(sprite.width, sprite.height, sprite.rows)};
}

}  // namespace

std::vector<uint8_t> SpriteStringData(int width, int height, std::span<const uint8_t> rows) {
  const uint16_t length = CheckedNarrow<uint16_t>(static_cast<int64_t>(rows.size()) + 2);
  std::vector<uint8_t> data(rows.size() + 4);
  ForwardWriter w(data);
  w.U16(length);
  w.U8(CheckedNarrow<uint8_t>(width));
  w.U8(CheckedNarrow<uint8_t>(height));
  w.Bytes(rows);
  return data;
}

TSpriteImage MonochromeSprite(const Bitmap& picture) {
  // Cannot be empty: the callers hand over pictures that fit a sprite.
  return ExtractSprite(IntermediatePictureBytes(ReduceToMonochrome(picture))).value();
}

PictureStrings StringsOf(const Bitmap& picture, const SpriteForm& form) {
  const TSpriteImage mask = TransparencyMask(picture, form.key);
  PictureStrings out;
  if (form.grayLevels != 0) {
    GrayPlanes planes = SplitIntoPlanes(picture, form.grayLevels, form.key);
    out.blank = !HasSetPixel(planes.dark) && !HasSetPixel(planes.light);
    out.strings.push_back(StringOf(suffixes::kDarkPlane, planes.dark));
    out.strings.push_back(StringOf(suffixes::kLightPlane, planes.light));
  } else {
    TSpriteImage sprite = MonochromeSprite(picture);
    ClearMasked(sprite, mask);
    out.blank = !HasSetPixel(sprite);
    if (form.mask == MaskLayout::kInterleaved) {
      out.strings.push_back({suffixes::kSprite, SpriteStringData(sprite.width, sprite.height, InterleaveRows(sprite, mask))});
    } else {
      out.strings.push_back(StringOf(suffixes::kSprite, sprite));
    }
  }
  if (form.mask == MaskLayout::kSeparate) out.strings.push_back(StringOf(suffixes::kMask, mask));
  return out;
}

}  // namespace brindlewick
