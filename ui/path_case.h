#pragma once

// The key by which the file list orders its paths and tells two of them apart ignoring letter
// case: the path's characters, each lowered. Implemented in path_case_posix.cpp (the bytes
// as UTF-8) and path_case_win32.cpp (the bytes in the system's ANSI code page, lowered as
// Windows lowers them), so that every letter the system knows counts, not only ASCII ones.

#include <string>
#include <string_view>

namespace brindlewick {

using PathKey = std::wstring;

PathKey CaseFoldedKey(std::string_view path);

}  // namespace brindlewick
