#include "convert/sprite.h"

#include <algorithm>

#include "convert/bmp_reader.h"
#include "convert/calc_file.h"
#include "convert/monochrome.h"
#include "convert/path_rules.h"
#include "convert/row_stride.h"

namespace brindlewick {
namespace {

uint32_t U32At(std::span<const uint8_t> bytes, std::size_t offset) {
  if (bytes.size() < offset + 4) return 0;
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

}  // namespace

std::string SpriteFileName(std::string_view picturePath) {
  return std::string(WithoutExtension(picturePath)) + ".86s";
}

std::optional<TSpriteImage> ExtractSprite(std::span<const uint8_t> intermediate) {
  // The whole 32-bit width and height are compared: their low 16 bits alone would let a
  // picture 65,600 pixels wide through as 64 wide.
  const int64_t width = U32At(intermediate, 18);
  const int64_t height = U32At(intermediate, 22);
  if (!FitsSprite(width, height)) return std::nullopt;

  const int64_t bytesPerRow = RoundUp(width, 8);
  const auto stride = static_cast<std::size_t>(RowStride(static_cast<uint64_t>(width), 1));
  std::vector<uint8_t> stored(stride * static_cast<std::size_t>(height), 0);
  if (intermediate.size() > kIntermediatePixelOffset) {
    const auto present = std::min(stored.size(), intermediate.size() - kIntermediatePixelOffset);
    std::copy_n(intermediate.begin() + kIntermediatePixelOffset, present, stored.begin());
  }
  // Inverted: a 0 bit (black) is the calculator's set pixel.
  for (uint8_t& b : stored) b = static_cast<uint8_t>(~b);

  TSpriteImage sprite;
  sprite.width = static_cast<int>(bytesPerRow * 8);
  sprite.height = static_cast<int>(height);
  sprite.bytesPerRow = static_cast<int>(bytesPerRow);
  sprite.rows.reserve(static_cast<std::size_t>(bytesPerRow * height));
  // The file holds the bottom row first, so the last stored row is the sprite's top row.
  for (int64_t row = height - 1; row >= 0; --row) {
    const auto start = stored.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * stride);
    sprite.rows.insert(sprite.rows.end(), start, start + bytesPerRow);
  }
  return sprite;
}

ConvertOutcome ConvertBitmapBytes(std::span<const uint8_t> picture, const ReductionOptions& options) {
  const BmpHeader header = ReadBmpHeader(picture);
  ConvertOutcome outcome;
  outcome.width = header.width;
  outcome.height = header.height;
  if (!FitsSprite(header.width, header.height)) {
    outcome.result = crTooLarge;
    return outcome;
  }
  const Bitmap pixels = DecodeBmpPixels(picture, header);
  if (options.IsDefault()) outcome.notes = NoteDefaultRule(pixels);
  const std::vector<uint8_t> intermediate = IntermediatePictureBytes(ReduceToMonochrome(pixels, options));
  const std::optional<TSpriteImage> sprite = ExtractSprite(intermediate);
  if (!sprite) {  // cannot happen after the check above; kept so the two checks never disagree
    outcome.result = crTooLarge;
    return outcome;
  }
  outcome.sprite = std::move(*sprite);
  return outcome;
}

ConvertOutcome ConvertPicture(const std::string& path, FileSystem& fs, const ReductionOptions& options) {
  const std::string outputPath = SpriteFileName(path);
  ConvertOutcome outcome = ConvertBitmapBytes(fs.ReadWholeFile(path), options);
  if (outcome.result == crConverted) WriteStringVarFile(outputPath, outcome.sprite, fs);
  return outcome;
}

TConvertResult ConvertBitmapFile(const std::string& path, FileSystem& fs) { return ConvertPicture(path, fs).result; }

}  // namespace brindlewick
