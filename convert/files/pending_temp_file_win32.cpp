#include "convert/files/pending_temp_file.h"

#include <windows.h>

namespace brindlewick {
namespace {

// A console control handler runs on a thread of its own: a lock, not a signal mask, keeps it
// from looking while a temporary file is created, recorded or renamed. Neither the lock nor the
// path is ever destroyed, so the handler may run while the program exits.
CRITICAL_SECTION& Lock() {
  static CRITICAL_SECTION* lock = [] {
    auto* section = new CRITICAL_SECTION;
    InitializeCriticalSection(section);
    return section;
  }();
  return *lock;
}

std::string& PendingPath() {
  static auto* path = new std::string;
  return *path;
}

}  // namespace

InterruptionHold::InterruptionHold() { EnterCriticalSection(&Lock()); }

InterruptionHold::~InterruptionHold() { LeaveCriticalSection(&Lock()); }

void SetPendingTempFile(const std::string& path) { PendingPath() = path; }

// The lock is taken and kept: the program is about to end, and the conversion must not go on
// to rename a file this has removed. The temporary file is opened with FILE_SHARE_DELETE, so
// that DeleteFileA succeeds while it is still open; it goes when the program's handle closes.
void RemovePendingTempFile() noexcept {
  EnterCriticalSection(&Lock());
  if (!PendingPath().empty()) DeleteFileA(PendingPath().c_str());
}

}  // namespace brindlewick
