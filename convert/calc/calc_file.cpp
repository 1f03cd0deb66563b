#include "convert/calc/calc_file.h"

#include <algorithm>

#include "convert/common/forward_writer.h"
#include "convert/files/path_rules.h"
#include "convert/common/range_check.h"

namespace brindlewick {

VariableName VariableNameField(std::string_view path) {
  const std::string_view name = FileNamePart(WithoutExtension(path));
  // The length is checked against its byte before it is cut to the field's 8 characters.
  const uint8_t fullLength = CheckedNarrow<uint8_t>(static_cast<int64_t>(name.size()));
  VariableName result;
  result.length = std::min<uint8_t>(fullLength, kNameFieldSize);
  result.field.fill(' ');
  std::copy_n(name.begin(), result.length, result.field.begin());
  return result;
}

std::string VariableNameFor(std::string_view path) {
  const VariableName name = VariableNameField(path);
  return std::string(name.field.begin(), name.field.begin() + name.length);
}

std::vector<uint8_t> SpriteStringData(const TSpriteImage& sprite) {
  const int64_t n = static_cast<int64_t>(sprite.rows.size());
  // Every length is computed and checked before anything is built.
  const uint16_t stringLength = CheckedNarrow<uint16_t>(n + 2);
  const uint8_t width = CheckedNarrow<uint8_t>(sprite.width);
  const uint8_t height = CheckedNarrow<uint8_t>(sprite.height);
  std::vector<uint8_t> data(static_cast<std::size_t>(n) + kSpriteStringHeaderSize);
  ForwardWriter w(data);
  w.U16(stringLength);
  w.U8(width);
  w.U8(height);
  w.Bytes(sprite.rows);
  return data;
}

std::vector<uint8_t> StringVarFileBytes(std::string_view path, const TSpriteImage& sprite) {
  const CalcVariable variable{kStringVariableType, VariableNameFor(path), SpriteStringData(sprite)};
  return CalcFileBytes(std::span(&variable, 1));
}

}  // namespace brindlewick
