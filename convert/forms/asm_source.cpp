#include "convert/forms/asm_source.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace brindlewick {
namespace {

// Names that the assemblers read as registers, so that a label of one of them is refused.
constexpr std::array<std::string_view, 21> kRegisterNames = {"a",  "b",  "c",  "d",   "e",   "f",   "h",
                                                             "i",  "l",  "r",  "af",  "bc",  "de",  "hl",
                                                             "ix", "iy", "sp", "ixh", "ixl", "iyh", "iyl"};

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsRegisterName(std::string_view label) {
  std::string lower(label);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return std::find(kRegisterNames.begin(), kRegisterNames.end(), lower) != kRegisterNames.end();
}

// The picture's name in a comment: printable ASCII only, so that a newline or a byte of a
// character set the assembler does not expect cannot break the source.
std::string CommentSafe(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return out;
}

std::string Binary(uint8_t byte) {
  std::string out = "%";
  for (int bit = 7; bit >= 0; --bit) out += (byte >> bit) & 1 ? '1' : '0';
  return out;
}

std::string Drawn(uint8_t byte) {
  std::string out;
  for (int bit = 7; bit >= 0; --bit) out += (byte >> bit) & 1 ? '#' : '.';
  return out;
}

}  // namespace

std::string AsmLabel(std::string_view name) {
  // A label may not start with a digit.
  std::string label(name.empty() || (name[0] >= '0' && name[0] <= '9') ? 1 : 0, '_');
  for (char c : name) label += IsAsciiAlnum(c) ? c : '_';
  if (IsRegisterName(label)) label += '_';
  return label;
}

std::string SpriteAsmSource(const AsmSourceOf& of, const TSpriteImage& sprite) {
  std::string out = "; " + CommentSafe(of.sourceName) + ": " + std::to_string(of.pictureWidth) + " x " +
                    std::to_string(of.pictureHeight) + " pixels, sprite " + std::to_string(sprite.width) + " x " +
                    std::to_string(sprite.height) + "\n";
  out += std::string(of.label) + ":\n";
  out += "\t.db " + std::to_string(sprite.width) + ", " + std::to_string(sprite.height) + "\n";
  const auto rowBytes = static_cast<std::size_t>(sprite.bytesPerRow);
  for (std::size_t y = 0; y < static_cast<std::size_t>(sprite.height); ++y) {
    std::string bytes, drawing;
    for (std::size_t x = 0; x < rowBytes; ++x) {
      const uint8_t byte = sprite.rows[y * rowBytes + x];
      bytes += (x == 0 ? "" : ", ") + Binary(byte);
      drawing += Drawn(byte);
    }
    out += "\t.db " + bytes + " ; " + drawing + "\n";
  }
  return out;
}

}  // namespace brindlewick
