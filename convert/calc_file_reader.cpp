#include "convert/calc_file_reader.h"

#include <algorithm>

#include "convert/byte_reader.h"
#include "convert/calc_file.h"
#include "convert/convert_error.h"

namespace brindlewick {
namespace {

[[noreturn]] void Refuse(const std::string& reason) {
  throw ConvertError(messages::NotAStringSpriteFile(reason));
}

uint16_t U16At(std::span<const uint8_t> file, std::size_t offset) { return Le16(file.data() + offset); }

bool HasSignature(std::span<const uint8_t> file) {
  return file.size() >= TCalcFileHeader::kSignature.size() &&
         std::equal(TCalcFileHeader::kSignature.begin(), TCalcFileHeader::kSignature.end(), file.begin());
}

// The header, the 16-bit data-section length and the checksum around the longest data section.
constexpr uint64_t kLongestCalcFile = TCalcFileHeader::kSize + 2 + 0xFFFF + 2;

}  // namespace

StringVarFile ReadStringVarFile(std::span<const uint8_t> file) {
  // The smallest possible file holds the 75 fixed bytes, no rows and the checksum.
  if (file.size() < kCalcFileOverhead) Refuse("the file is too short");
  if (!HasSignature(file)) Refuse("the TI-86 signature is missing");
  const std::size_t n = file.size() - kCalcFileOverhead;
  if (U16At(file, 53) != n + 20) Refuse("the data-section length does not match the file's size");
  if (U16At(file, 55) != kVariableHeaderLength) Refuse("the variable-header length is not 12");
  if (file[59] != kStringVariableType) Refuse("the variable is not a string");
  if (U16At(file, 57) != n + 4 || U16At(file, 69) != n + 4) Refuse("the variable-data length does not match");
  if (U16At(file, 71) != n + 2) Refuse("the string length does not match");
  if (file[60] == 0) Refuse("the name is empty");
  if (file[60] > kNameFieldSize) Refuse("the name length is more than 8");

  const int width = file[73];
  const int height = file[74];
  if (width == 0 || width % 8 != 0 || height == 0) Refuse("the sprite's width or height is not valid");
  if (static_cast<std::size_t>(width / 8 * height) != n) Refuse("the sprite's size does not match its rows");

  const uint16_t stored = U16At(file, 75 + n);
  if (DataSectionChecksum(file.subspan(55, n + 20)) != stored) Refuse("the checksum is wrong");

  StringVarFile result;
  result.name.assign(file.begin() + 61, file.begin() + 61 + file[60]);
  result.sprite.width = width;
  result.sprite.height = height;
  result.sprite.bytesPerRow = width / 8;
  result.sprite.rows.assign(file.begin() + 75, file.begin() + 75 + static_cast<std::ptrdiff_t>(n));
  return result;
}

StringVarFile ReadStringVarFile(InputFile& file) {
  // A longer file cannot be one, whatever it holds: its first bytes say whether it is some
  // other file or a calculator file whose length no longer matches.
  if (file.Size() <= kLongestCalcFile) return ReadStringVarFile(file.ReadAt(0, static_cast<std::size_t>(file.Size())));
  if (!HasSignature(file.ReadAt(0, TCalcFileHeader::kSignature.size()))) Refuse("the TI-86 signature is missing");
  Refuse("the data-section length does not match the file's size");
}

}  // namespace brindlewick
