#pragma once

// One picture file to one calculator file beside it.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/default_rule_notes.h"
#include "convert/file_io.h"
#include "convert/monochrome.h"
#include "convert/reduction_options.h"
#include "convert/sprite_image.h"
#include "convert/sprite_limit.h"

namespace brindlewick {

enum TConvertResult { crConverted, crTooLarge };


// The whole part of dividend / divisor, plus 1 when the division leaves a remainder
// (dividend >= 0, divisor > 0).
constexpr int64_t RoundUp(int64_t dividend, int64_t divisor) {
  return dividend / divisor + (dividend % divisor != 0 ? 1 : 0);
}

// The picture's path with the extension of its file-name part replaced by ".86s" (appended
// when it has none).
std::string SpriteFileName(std::string_view picturePath);

// The sprite of a picture reduced to one bit per pixel and no larger than 128 x 64 (the caller
// checks that from the headers, before decoding): its rows inverted, top row first, whole
// bytes without the stored rows' padding.
TSpriteImage ExtractSprite(const MonochromeBitmap& mono);

struct ConvertOutcome {
  TConvertResult result = crConverted;
  int64_t width = 0;   // the picture's size, as its header gives it
  int64_t height = 0;
  TSpriteImage sprite;  // for crConverted
  DefaultRuleNotes notes;  // for crConverted with the default options
};

// The conversion of an open picture file to the sprite, reduced as `options` say
// (ReduceToMonochrome). A picture that is too large is refused from its headers alone, before
// any pixel is read. ConvertBitmap reads BMP pictures only (anything else is "Bitmap image is
// not valid"): the window's conversion, which passes no options. ConvertAnyPicture reads BMP,
// PNG and GIF (its first frame), told apart by the file's signature: the command line's.
ConvertOutcome ConvertBitmap(InputFile& picture, const ReductionOptions& options = {});
ConvertOutcome ConvertAnyPicture(InputFile& picture, const ReductionOptions& options = {});
// The same for picture bytes held in memory.
ConvertOutcome ConvertBitmapBytes(std::span<const uint8_t> picture, const ReductionOptions& options = {});
ConvertOutcome ConvertPictureBytes(std::span<const uint8_t> picture, const ReductionOptions& options = {});

// Where the output's name comes from: the picture's, beside it, or the caller's.
enum class OutputName { kAfterThePicture, kGiven };

// The steps every one-picture conversion to a file shares: refuses a picture that is its own
// output ("Cannot create file"), converts it with `convert`, refuses a picture whose name
// gives the variable named after it no name (kAfterThePicture; a given name is the caller's
// to check), and when it converted replaces `outputPath` with `fileBytes` of the outcome. The
// picture is closed before the output is written.
using PictureConversion = std::function<ConvertOutcome(InputFile&)>;
using OutputFileBytes = std::function<std::vector<uint8_t>(const ConvertOutcome&)>;
ConvertOutcome ConvertAndReplace(const std::string& path, const std::string& outputPath, OutputName name,
                                 FileSystem& fs, const PictureConversion& convert, const OutputFileBytes& fileBytes);

// Converts the picture at `path` (BMP, PNG or GIF) and replaces its calculator file
// (SpriteFileName) with the result. Nothing is written for a picture that is too large or
// fails to load.
ConvertOutcome ConvertPicture(const std::string& path, FileSystem& fs = DefaultFileSystem(),
                              const ReductionOptions& options = {});

// The same for BMP pictures only: the window's conversion.
TConvertResult ConvertBitmapFile(const std::string& path, FileSystem& fs = DefaultFileSystem());

}  // namespace brindlewick
