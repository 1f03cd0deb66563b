#include "cli/interruption.h"

#include <windows.h>

#include "convert/files/pending_temp_file.h"

namespace brindlewick::cli {
namespace {

// Runs on a thread of its own. The program ends here, with STATUS_CONTROL_C_EXIT as the
// system's own handler would end it on Windows, rather than through that handler: Wine's ends
// it with 0, which would report an interrupted batch as a success. TerminateProcess, as a
// signal's default action does on POSIX, runs no exit code that could wait on a lock held by
// the thread it stops.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      RemovePendingTempFile();
      TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

void RemoveTemporaryFileOnInterruption() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

}  // namespace brindlewick::cli
