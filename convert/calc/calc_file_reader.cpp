#include "convert/calc/calc_file_reader.h"

#include <algorithm>

#include "convert/common/byte_reader.h"
#include "convert/calc/calc_file.h"
#include "convert/calc/calc_variable.h"
#include "convert/common/convert_error.h"
#include "convert/common/messages.h"
#include "convert/calc/picture_file.h"

namespace brindlewick {
namespace {

[[noreturn]] void Refuse(const std::string& reason) { throw ConvertError(messages::NotAStringSpriteFile(reason)); }

bool HasSignature(std::span<const uint8_t> file) {
  return file.size() >= kCalcFileSignature.size() &&
         std::equal(kCalcFileSignature.begin(), kCalcFileSignature.end(), file.begin());
}

CalcFileContents ReadContents(std::span<const uint8_t> file) {
  // The smallest possible file holds the 75 fixed bytes, no rows and the checksum.
  if (file.size() < kCalcFileOverhead) Refuse("the file is too short");
  try {
    return ReadCalcFileContents(file);
  } catch (const CalcFileError& e) {
    Refuse(e.reason());
  }
}

// The whole of an open file no longer than a calculator file can be. A longer file cannot be
// one, whatever it holds: its first bytes say whether it is some other file or a calculator
// file whose length no longer matches, and `refuse` says so in the reader's own words.
template <typename Refusal>
std::vector<uint8_t> CalcFileBytesOf(InputFile& file, Refusal refuse) {
  if (file.Size() <= calc_layout::kLongestFile) return file.ReadAt(0, static_cast<std::size_t>(file.Size()));
  if (!HasSignature(file.ReadAt(0, kCalcFileSignature.size()))) refuse("the TI-86 signature is missing");
  refuse("the data-section length does not match the file's size");
  return {};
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
  if (variable.name.empty()) Refuse("the name is empty");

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

StringVarFile ReadStringVarFile(InputFile& file) { return ReadStringVarFile(CalcFileBytesOf(file, Refuse)); }

SpriteVarFile ReadSpriteVarFile(std::span<const uint8_t> file) {
  constexpr std::size_t kFirstTypeAt = calc_layout::kDataSectionAt + calc_layout::kEntryTypeAt;
  if (file.size() > kFirstTypeAt && file[kFirstTypeAt] == kPictureVariableType) return ReadPictureVarFile(file);
  return ReadStringVarFile(file);
}

SpriteVarFile ReadSpriteVarFile(InputFile& file) { return ReadSpriteVarFile(CalcFileBytesOf(file, Refuse)); }

}  // namespace brindlewick
