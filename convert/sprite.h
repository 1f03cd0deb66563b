#pragma once

// One picture file to one calculator file beside it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/default_rule_notes.h"
#include "convert/file_io.h"
#include "convert/reduction_options.h"
#include "convert/sprite_image.h"

namespace brindlewick {

enum TConvertResult { crConverted, crTooLarge };

inline constexpr int64_t kMaxSpriteWidth = 128;
inline constexpr int64_t kMaxSpriteHeight = 64;

// The whole part of dividend / divisor, plus 1 when the division leaves a remainder
// (dividend >= 0, divisor > 0).
constexpr int64_t RoundUp(int64_t dividend, int64_t divisor) {
  return dividend / divisor + (dividend % divisor != 0 ? 1 : 0);
}

// The picture's path with the extension of its file-name part replaced by ".86s" (appended
// when it has none).
std::string SpriteFileName(std::string_view picturePath);

inline bool FitsSprite(int64_t width, int64_t height) {
  return width <= kMaxSpriteWidth && height <= kMaxSpriteHeight;
}

// The sprite held by an intermediate picture: its rows inverted, top row first, without their
// padding. Empty when the picture is larger than 128 x 64.
std::optional<TSpriteImage> ExtractSprite(std::span<const uint8_t> intermediate);

struct ConvertOutcome {
  TConvertResult result = crConverted;
  int64_t width = 0;   // the picture's size, as its header gives it
  int64_t height = 0;
  TSpriteImage sprite;  // for crConverted
  DefaultRuleNotes notes;  // for crConverted with the default options
};

// The conversion in memory, from picture bytes to the sprite, reduced as `options` say
// (ReduceToMonochrome). A picture that is too large is refused from its headers alone, before
// any pixel is decoded.
ConvertOutcome ConvertBitmapBytes(std::span<const uint8_t> picture, const ReductionOptions& options = {});

// Converts the picture at `path` and replaces its calculator file (SpriteFileName) with the
// result. Nothing is written for a picture that is too large or fails to load.
ConvertOutcome ConvertPicture(const std::string& path, FileSystem& fs = DefaultFileSystem(),
                              const ReductionOptions& options = {});

TConvertResult ConvertBitmapFile(const std::string& path, FileSystem& fs = DefaultFileSystem());

}  // namespace brindlewick
