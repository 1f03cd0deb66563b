#pragma once

// Which characters of a name may be written to a terminal as they are. Implemented in
// printable_chars_posix.cpp (UTF-8) and printable_chars_win32.cpp (the ANSI code page).

#include <cstddef>
#include <string_view>

namespace brindlewick::cli {

// The length in bytes of the printable character that starts at `at`, or 0 when the byte there
// starts none: a control byte, DEL, a byte that is not part of a whole character, or a
// character that changes how the terminal shows the text around it.
std::size_t PrintableLength(std::string_view text, std::size_t at);

}  // namespace brindlewick::cli
