#include "cli/terminal.h"

#include <windows.h>

// A Windows console takes escape sequences only once asked to (Windows 10 on); an older one,
// or standard error sent to a file or a pipe, gets no progress line rather than stray codes.

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace brindlewick::cli {

bool ErrorStreamShowsProgress() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (err == INVALID_HANDLE_VALUE || !GetConsoleMode(err, &mode)) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) || SetConsoleMode(err, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

}  // namespace brindlewick::cli
