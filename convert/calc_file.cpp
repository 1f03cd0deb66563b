#include "convert/calc_file.h"

#include <algorithm>

#include "convert/file_io.h"
#include "convert/forward_writer.h"
#include "convert/path_rules.h"
#include "convert/range_check.h"

namespace brindlewick {
namespace {

// The data section starts after the header block and its own 2-byte length.
constexpr std::size_t kDataSectionStart = TCalcFileHeader::kSize + 2;

}  // namespace

std::array<uint8_t, TCalcFileHeader::kSize> TCalcFileHeader::Bytes() const {
  std::array<uint8_t, kSize> out{};
  std::copy(kSignature.begin(), kSignature.end(), out.begin());
  std::copy(comment.begin(), comment.end(), out.begin() + kSignature.size());
  return out;
}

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

uint16_t DataSectionChecksum(std::span<const uint8_t> dataSection) {
  uint32_t sum = 0;  // at most 1044 bytes of 255: far from overflowing
  for (uint8_t b : dataSection) sum += b;
  return static_cast<uint16_t>(sum & 0xFFFF);
}

std::vector<uint8_t> StringVarFileBytes(std::string_view path, const TSpriteImage& sprite) {
  const int64_t n = static_cast<int64_t>(sprite.rows.size());
  // Every length is computed and checked before anything is built.
  const uint16_t dataSectionLength = CheckedNarrow<uint16_t>(n + 20);
  const uint16_t variableDataLength = CheckedNarrow<uint16_t>(n + 4);
  const uint16_t stringLength = CheckedNarrow<uint16_t>(n + 2);
  const uint8_t width = CheckedNarrow<uint8_t>(sprite.width);
  const uint8_t height = CheckedNarrow<uint8_t>(sprite.height);
  const VariableName name = VariableNameField(path);

  std::vector<uint8_t> out(static_cast<std::size_t>(n) + kCalcFileOverhead);
  ForwardWriter w(out);
  w.Bytes(TCalcFileHeader{}.Bytes());
  w.U16(dataSectionLength);
  w.U16(kVariableHeaderLength);
  w.U16(variableDataLength);
  w.U8(kStringVariableType);
  w.U8(name.length);
  w.Bytes(name.field);
  w.U16(variableDataLength);
  w.U16(stringLength);
  w.U8(width);
  w.U8(height);
  w.Bytes(sprite.rows);
  w.U16(DataSectionChecksum(std::span(out).subspan(kDataSectionStart, static_cast<std::size_t>(n) + 20)));
  return out;
}

void WriteStringVarFile(const std::string& path, const TSpriteImage& sprite, FileSystem& fs) {
  ReplaceFile(path, StringVarFileBytes(path, sprite), fs);
}

}  // namespace brindlewick
