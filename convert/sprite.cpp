#include "convert/sprite.h"

#include "convert/bmp_reader.h"
#include "convert/calc_file.h"
#include "convert/convert_error.h"
#include "convert/monochrome.h"
#include "convert/path_rules.h"
#include "convert/picture_reader.h"

namespace brindlewick {

std::string SpriteFileName(std::string_view picturePath) {
  return std::string(WithoutExtension(picturePath)) + ".86s";
}

TSpriteImage ExtractSprite(const MonochromeBitmap& mono) {
  const auto bytesPerRow = static_cast<std::size_t>(RoundUp(mono.width, 8));
  TSpriteImage sprite;
  sprite.width = static_cast<int>(bytesPerRow * 8);
  sprite.height = static_cast<int>(mono.height);
  sprite.bytesPerRow = static_cast<int>(bytesPerRow);
  sprite.rows.reserve(bytesPerRow * static_cast<std::size_t>(mono.height));
  // The rows are stored bottom row first, so the last stored row is the sprite's top row.
  for (int64_t row = mono.height - 1; row >= 0; --row) {
    const uint8_t* stored = mono.rows.data() + static_cast<std::size_t>(row) * mono.stride;
    // Inverted: a 0 bit (black) is the calculator's set pixel; the bits beyond the width are
    // 1, and so come out clear.
    for (std::size_t i = 0; i < bytesPerRow; ++i) sprite.rows.push_back(static_cast<uint8_t>(~stored[i]));
  }
  return sprite;
}

namespace {

ConvertOutcome Outcome(int64_t width, int64_t height) {
  ConvertOutcome outcome;
  outcome.width = width;
  outcome.height = height;
  outcome.result = FitsSprite(width, height) ? crConverted : crTooLarge;
  return outcome;
}

// The sprite of a decoded picture that fits one, with the default rule's notes when it ran.
void Reduce(const Bitmap& picture, const ReductionOptions& options, ConvertOutcome& outcome) {
  if (options.IsDefault()) outcome.notes = NoteDefaultRule(picture);
  outcome.sprite = ExtractSprite(ReduceToMonochrome(picture, options));
}

}  // namespace

ConvertOutcome ConvertAndReplace(const std::string& path, const std::string& outputPath, OutputName name,
                                 FileSystem& fs, const PictureConversion& convert, const OutputFileBytes& fileBytes) {
  // A picture already named like its output would be replaced by what was made from it.
  if (fs.IsSameFile(path, outputPath)) throw ConvertError(messages::CannotCreateFile(outputPath));
  ConvertOutcome outcome = convert(*fs.OpenForReading(path));
  if (name == OutputName::kAfterThePicture && VariableNameField(outputPath).length == 0) {
    throw ConvertError(messages::kNoVariableName);
  }
  if (outcome.result == crConverted) ReplaceFile(outputPath, fileBytes(outcome), fs);
  return outcome;
}

ConvertOutcome ConvertBitmap(InputFile& file, const ReductionOptions& options) {
  const BmpPicture picture(file);
  ConvertOutcome outcome = Outcome(picture.width(), picture.height());
  if (outcome.result == crConverted) Reduce(picture.Decode(), options, outcome);
  return outcome;
}

ConvertOutcome ConvertAnyPicture(InputFile& file, const ReductionOptions& options) {
  if (DetectPictureFormat(file) == PictureFormat::kBmp) return ConvertBitmap(file, options);
  const PictureSize size = ReadPictureSize(file);
  ConvertOutcome outcome = Outcome(size.width, size.height);
  if (outcome.result == crConverted) Reduce(ReadPicture(file), options, outcome);
  return outcome;
}

ConvertOutcome ConvertBitmapBytes(std::span<const uint8_t> picture, const ReductionOptions& options) {
  MemoryFile file(picture);
  return ConvertBitmap(file, options);
}

ConvertOutcome ConvertPictureBytes(std::span<const uint8_t> picture, const ReductionOptions& options) {
  MemoryFile file(picture);
  return ConvertAnyPicture(file, options);
}

namespace {

// The picture's string file beside it, from what `convert` makes of it.
ConvertOutcome ConvertToStringFile(const std::string& path, FileSystem& fs,
                                   const PictureConversion& convert) {
  const std::string outputPath = SpriteFileName(path);
  return ConvertAndReplace(path, outputPath, OutputName::kAfterThePicture, fs, convert, [&](const ConvertOutcome& outcome) {
    return StringVarFileBytes(outputPath, outcome.sprite);
  });
}

}  // namespace

ConvertOutcome ConvertPicture(const std::string& path, FileSystem& fs, const ReductionOptions& options) {
  return ConvertToStringFile(path, fs, [&](InputFile& file) { return ConvertAnyPicture(file, options); });
}

TConvertResult ConvertBitmapFile(const std::string& path, FileSystem& fs) {
  return ConvertToStringFile(path, fs, [](InputFile& file) { return ConvertBitmap(file); }).result;
}

}  // namespace brindlewick
