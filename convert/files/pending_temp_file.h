#pragma once

// The temporary file a replace has given a name and not yet renamed into place, kept where an
// interrupted run can find it: a signal handler (POSIX) or a console control handler
// (Windows) calls RemovePendingTempFile, so that Ctrl+C, a closed terminal or a kill leaves no
// "~xxxx" file behind. Implemented in pending_temp_file_posix.cpp and
// pending_temp_file_win32.cpp.

#include <string>

namespace brindlewick {

// While one exists, an interruption waits: a POSIX signal stays pending (the thread blocks
// SIGINT, SIGTERM and SIGHUP), a console control handler waits for the lock. Creating or
// renaming a temporary file and recording it happen under one hold, so that an interruption
// never finds a file on disk that is not recorded, nor a record of a file already renamed.
class InterruptionHold {
 public:
  InterruptionHold();
  ~InterruptionHold();
  InterruptionHold(const InterruptionHold&) = delete;
  InterruptionHold& operator=(const InterruptionHold&) = delete;
};

// Only under an InterruptionHold. An empty path records that there is none.
void SetPendingTempFile(const std::string& path);

// Removes the recorded temporary file, if any. Async-signal-safe: it only reads what
// SetPendingTempFile stored and calls unlink (DeleteFileA on Windows).
void RemovePendingTempFile() noexcept;

}  // namespace brindlewick
