#pragma once

// Paths are byte strings exactly as the operating system gives them (UTF-8 on Linux, the ANSI
// code page on Windows). These are the rules for the file-name part and the extension that the
// output name and the calculator variable's name both rely on. On Windows the searches step
// over two-byte characters whole; positions and lengths still count bytes.

#include <string>
#include <string_view>

namespace brindlewick {

// Where the file-name part of `path` starts: just after the last path delimiter ("/"; on
// Windows also "\" and the drive colon).
std::size_t FileNamePartStart(std::string_view path);

// The file-name part of `path`.
std::string_view FileNamePart(std::string_view path);

// `path` with the extension of its file-name part (from its last "." on) removed; a file-name
// part with no "." is left whole.
std::string_view WithoutExtension(std::string_view path);

}  // namespace brindlewick
