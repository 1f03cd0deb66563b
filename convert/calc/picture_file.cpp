#include "convert/calc/picture_file.h"

#include <algorithm>

#include "convert/common/byte_reader.h"
#include "convert/calc/calc_file.h"
#include "convert/calc/calc_variable.h"
#include "convert/common/convert_error.h"
#include "convert/common/forward_writer.h"
#include "convert/common/messages.h"

namespace brindlewick {
namespace {

constexpr std::size_t kPictureDataSize = 2 + kPictureLength;

[[noreturn]] void Refuse(const std::string& reason) { throw ConvertError(messages::NotAPictureFile(reason)); }

}  // namespace

std::vector<uint8_t> PictureData(const TSpriteImage& sprite) {
  if (!FitsPicture(sprite.width, sprite.height)) throw ConvertError(messages::kRangeCheckError);
  std::vector<uint8_t> data(kPictureDataSize, 0);
  ForwardWriter(data).U16(kPictureLength);
  const auto rowBytes = static_cast<std::size_t>(sprite.bytesPerRow);
  for (std::size_t y = 0; y < static_cast<std::size_t>(sprite.height); ++y) {
    const auto from = sprite.rows.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
    std::copy_n(from, rowBytes, data.begin() + static_cast<std::ptrdiff_t>(2 + y * kPictureBytesPerRow));
  }
  return data;
}

std::vector<uint8_t> PictureVarFileBytes(std::string_view path, const TSpriteImage& sprite) {
  const CalcVariable variable{kPictureVariableType, VariableNameFor(path), PictureData(sprite)};
  return CalcFileBytes(std::span(&variable, 1));
}

SpriteVarFile ReadPictureVarFile(std::span<const uint8_t> file) {
  CalcFileContents contents;
  try {
    contents = ReadCalcFileContents(file);
  } catch (const CalcFileError& e) {
    Refuse(e.reason());
  }
  if (contents.variables.size() != 1) Refuse("the file holds more than one variable");
  const CalcVariable& variable = contents.variables.front();
  if (variable.type != kPictureVariableType) Refuse("the variable is not a picture");
  if (variable.data.size() != kPictureDataSize || Le16(variable.data.data()) != kPictureLength) {
    Refuse("the picture's length is not 1,008");
  }
  if (!contents.checksumMatches) Refuse("the checksum is wrong");

  SpriteVarFile result;
  result.name = variable.name;
  result.sprite.width = kPictureWidth;
  result.sprite.height = kPictureHeight;
  result.sprite.bytesPerRow = kPictureBytesPerRow;
  result.sprite.rows.assign(variable.data.begin() + 2, variable.data.end());
  return result;
}

}  // namespace brindlewick
