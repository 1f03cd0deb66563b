#pragma once

#include <cstddef>

namespace brindlewick::cli {

// The width in columns of the terminal that standard error shows, for the progress line; 0
// when standard error is no terminal, a terminal without the progress line's escape
// sequences, or one whose width is unknown. Implemented in terminal_posix.cpp and
// terminal_win32.cpp.
std::size_t ProgressLineWidth();

// Whether standard output is a terminal (a console on Windows), where a binary file's bytes
// would only garble the screen.
bool StandardOutputIsTerminal();

// Puts standard output in binary mode before a file's bytes go there, so that Windows does
// not turn each "\n" into "\r\n"; nothing to do elsewhere.
void UseBinaryStandardOutput();

}  // namespace brindlewick::cli
