#include "cli/interruption.h"

#include <windows.h>

#include "convert/pending_temp_file.h"

namespace brindlewick::cli {
namespace {

// Runs on a thread of its own. Returning FALSE hands the event on to the system's handler,
// which ends the program with STATUS_CONTROL_C_EXIT, as it would have without this one.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: RemovePendingTempFile(); break;
    default: break;
  }
  return FALSE;
}

}  // namespace

void RemoveTemporaryFileOnInterruption() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

}  // namespace brindlewick::cli
