#pragma once

// The two facts about path characters that differ between platforms; path_rules.cpp walks a
// path with them. Implemented in path_chars_posix.cpp and path_chars_win32.cpp.

#include <cstddef>
#include <string_view>

namespace brindlewick::path_chars {

// Does the single-byte character `c` end a folder name (or, on Windows, a drive)?
bool IsDelimiter(char c);

// How many bytes the character that starts at `at` takes: 1, or 2 for a two-byte character of
// the system's code page (never more than the bytes left).
std::size_t CharacterLength(std::string_view path, std::size_t at);

}  // namespace brindlewick::path_chars
