#pragma once

// What the converter does when it is interrupted (Ctrl+C, a closed terminal or console, a kill
// with SIGTERM): it removes the temporary file it is writing, if any, and then ends as the
// interruption would have ended it (on POSIX by the same signal, so that the shell sees 130,
// 143 or 129). Implemented in interruption_posix.cpp and interruption_win32.cpp.

namespace brindlewick::cli {

// Installs the handlers; a signal the program was started with ignored (nohup) stays ignored.
void RemoveTemporaryFileOnInterruption();

}  // namespace brindlewick::cli
