#include "cli/printable_chars.h"

#include <cstdint>

#include "convert/common/invisible_chars.h"

// Names on POSIX systems are shown as UTF-8. A byte that does not begin a whole, shortest-form
// UTF-8 sequence is not printable, nor are the C1 controls and the invisible characters that
// reorder or hide the text around them (bidirectional controls, zero-width characters).

namespace brindlewick::cli {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t PrintableLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;

  std::size_t length = 0;
  uint32_t code = 0;
  uint32_t least = 0;  // the smallest code point of this length: below it the form is overlong
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(next)) return 0;
    code = code << 6 | (next & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return IsInvisibleCharacter(code) ? 0 : length;
}

}  // namespace brindlewick::cli
