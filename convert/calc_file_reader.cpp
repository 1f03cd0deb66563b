#include "convert/calc_file_reader.h"

#include "convert/byte_reader.h"
#include "convert/calc_file.h"
#include "convert/calc_variable.h"
#include "convert/convert_error.h"
#include "convert/picture_file.h"

namespace brindlewick {
namespace {

constexpr const char* kRefusal = "Not a TI-86 string sprite file: ";

[[noreturn]] void Refuse(const std::string& reason) { throw ConvertError(kRefusal + reason); }

CalcFileContents ReadContents(std::span<const uint8_t> file) {
  // The smallest possible file holds the 75 fixed bytes, no rows and the checksum.
  if (file.size() < kCalcFileOverhead) Refuse("the file is too short");
  try {
    return ReadCalcFileContents(file);
  } catch (const CalcFileError& e) {
    Refuse(e.reason());
  }
}

}  // namespace

StringVarFile ReadStringVarFile(std::span<const uint8_t> file) {
  const CalcFileContents contents = ReadContents(file);
  if (contents.variables.size() != 1) Refuse("the file holds more than one variable");
  const CalcVariable& variable = contents.variables.front();
  if (variable.type != kStringVariableType) Refuse("the variable is not a string");
  const std::span<const uint8_t> data = variable.data;
  if (data.size() < kSpriteStringHeaderSize || Le16(data.data()) != data.size() - 2) {
    Refuse("the string length does not match");
  }

  const int width = data[2];
  const int height = data[3];
  const std::size_t n = data.size() - kSpriteStringHeaderSize;
  if (width == 0 || width % 8 != 0 || height == 0) Refuse("the sprite's width or height is not valid");
  if (static_cast<std::size_t>(width / 8 * height) != n) Refuse("the sprite's size does not match its rows");
  if (!contents.checksumMatches) Refuse("the checksum is wrong");

  StringVarFile result;
  result.name = variable.name;
  result.sprite.width = width;
  result.sprite.height = height;
  result.sprite.bytesPerRow = width / 8;
  result.sprite.rows.assign(data.begin() + kSpriteStringHeaderSize, data.end());
  return result;
}

SpriteVarFile ReadSpriteVarFile(std::span<const uint8_t> file) {
  constexpr std::size_t kFirstTypeAt = calc_layout::kDataSectionAt + calc_layout::kEntryTypeAt;
  if (file.size() > kFirstTypeAt && file[kFirstTypeAt] == kPictureVariableType) return ReadPictureVarFile(file);
  return ReadStringVarFile(file);
}

}  // namespace brindlewick
