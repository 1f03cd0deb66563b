#include "cli/printable_chars.h"

#include "convert/files/path_chars.h"

// Names on Windows are bytes of the ANSI code page: every character there is printable but the
// control bytes and DEL, and a two-byte character is taken whole.

namespace brindlewick::cli {

std::size_t PrintableLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x20 || lead == 0x7F) return 0;
  return path_chars::CharacterLength(text, at);
}

}  // namespace brindlewick::cli
