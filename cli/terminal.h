#pragma once

namespace brindlewick::cli {

// Is standard error a terminal that understands the escape sequences of the progress line?
// Implemented in terminal_posix.cpp and terminal_win32.cpp.
bool ErrorStreamShowsProgress();

}  // namespace brindlewick::cli
