#include "convert/calc/calc_variable.h"

#include <algorithm>

#include "convert/common/byte_reader.h"
#include "convert/common/forward_writer.h"
#include "convert/common/range_check.h"

namespace brindlewick {
namespace {

using namespace calc_layout;

[[noreturn]] void Refuse(const std::string& reason) { throw CalcFileError(reason); }

int64_t EntrySize(const CalcVariable& variable) {
  return static_cast<int64_t>(kEntryDataAt) + static_cast<int64_t>(variable.data.size());
}

void WriteEntry(ForwardWriter& w, const CalcVariable& variable) {
  const uint16_t dataLength = CheckedNarrow<uint16_t>(static_cast<int64_t>(variable.data.size()));
  if (variable.name.size() > kNameFieldSize) throw ConvertError(messages::kRangeCheckError);
  std::array<uint8_t, kNameFieldSize> name;
  name.fill(' ');
  std::copy(variable.name.begin(), variable.name.end(), name.begin());

  w.U16(kEntryHeaderLength);
  w.U16(dataLength);
  w.U8(variable.type);
  w.U8(static_cast<uint8_t>(variable.name.size()));
  w.Bytes(name);
  w.U16(dataLength);
  w.Bytes(variable.data);
}

// One entry from the data section's reader; the entry's fields are checked in the order they
// are stored.
template <typename Reader>
CalcVariable ReadEntry(Reader& r) {
  if (r.remaining() < kEntryDataAt) Refuse("a variable entry is cut short");
  if (r.U16() != kEntryHeaderLength) Refuse("the variable-header length is not 12");
  const uint16_t dataLength = r.U16();
  CalcVariable variable;
  variable.type = r.U8();
  const uint8_t nameLength = r.U8();
  const uint8_t* name = r.Take(kNameFieldSize);
  if (r.U16() != dataLength || dataLength > r.remaining()) Refuse("the variable-data length does not match");
  if (nameLength == 0) Refuse("the name is empty");  // no calculator takes a nameless variable
  if (nameLength > kNameFieldSize) Refuse("the name length is more than 8");
  variable.name.assign(name, name + nameLength);
  const uint8_t* data = r.Take(dataLength);
  variable.data.assign(data, data + dataLength);
  return variable;
}

}  // namespace

uint16_t DataSectionChecksum(std::span<const uint8_t> dataSection) {
  uint32_t sum = 0;  // at most 65,535 bytes of 255: far from overflowing
  for (uint8_t b : dataSection) sum += b;
  return static_cast<uint16_t>(sum & 0xFFFF);
}

std::vector<uint8_t> CalcFileBytes(std::span<const CalcVariable> variables) {
  if (variables.empty()) throw ConvertError(messages::kRangeCheckError);
  int64_t sectionSize = 0;
  for (const CalcVariable& variable : variables) sectionSize += EntrySize(variable);
  const uint16_t sectionLength = CheckedNarrow<uint16_t>(sectionSize);

  std::vector<uint8_t> out(kFileOverhead + sectionLength);
  ForwardWriter w(out);
  w.Bytes(kCalcFileSignature);
  w.Bytes(std::array<uint8_t, kCommentSize>{});
  w.U16(sectionLength);
  for (const CalcVariable& variable : variables) WriteEntry(w, variable);
  w.U16(DataSectionChecksum(std::span(out).subspan(kDataSectionAt, sectionLength)));
  return out;
}

CalcFileContents ReadCalcFileContents(std::span<const uint8_t> file) {
  if (file.size() < kFileOverhead + kEntryDataAt) Refuse("the file is too short");
  if (!std::equal(kCalcFileSignature.begin(), kCalcFileSignature.end(), file.begin())) {
    Refuse("the TI-86 signature is missing");
  }
  const std::size_t sectionLength = Le16(file.data() + kDataSectionLengthAt);
  if (sectionLength != file.size() - kFileOverhead) Refuse("the data-section length does not match the file's size");
  const std::span<const uint8_t> section = file.subspan(kDataSectionAt, sectionLength);

  CalcFileContents contents;
  ByteReader reader(section, [] { Refuse("a variable entry is cut short"); });
  while (reader.remaining() > 0) contents.variables.push_back(ReadEntry(reader));
  contents.checksumMatches = DataSectionChecksum(section) == Le16(file.data() + kDataSectionAt + sectionLength);
  return contents;
}

std::vector<CalcVariable> ReadCalcFile(std::span<const uint8_t> file) {
  CalcFileContents contents = ReadCalcFileContents(file);
  if (!contents.checksumMatches) Refuse("the checksum is wrong");
  return std::move(contents.variables);
}

}  // namespace brindlewick
