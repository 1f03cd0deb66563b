#pragma once

#include <cstddef>

namespace brindlewick::cli {

// The width in columns of the terminal that standard error shows, for the progress line; 0
// when standard error is no terminal, a terminal without the progress line's escape
// sequences, or one whose width is unknown. Implemented in terminal_posix.cpp and
// terminal_win32.cpp.
std::size_t ProgressLineWidth();

}  // namespace brindlewick::cli
