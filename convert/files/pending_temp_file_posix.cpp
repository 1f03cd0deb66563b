#include "convert/files/pending_temp_file.h"

#include <pthread.h>
#include <unistd.h>
#include <csignal>
#include <cstring>

namespace brindlewick {
namespace {

// A fixed buffer, never freed, so that a signal handler can read it at any moment, even while
// static objects are destroyed at exit. A path too long for it cannot be recorded; the system
// refuses such paths long before (PATH_MAX is 4096 on Linux).
constexpr std::size_t kMaxRecordedPath = 8192;
char g_pendingPath[kMaxRecordedPath];
volatile std::sig_atomic_t g_hasPending = 0;

thread_local sigset_t t_heldFrom;  // the mask the outermost hold replaced
thread_local int t_holds = 0;

sigset_t InterruptionSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

InterruptionHold::InterruptionHold() {
  if (t_holds++ > 0) return;
  const sigset_t set = InterruptionSignals();
  pthread_sigmask(SIG_BLOCK, &set, &t_heldFrom);
}

InterruptionHold::~InterruptionHold() {
  if (--t_holds > 0) return;
  pthread_sigmask(SIG_SETMASK, &t_heldFrom, nullptr);  // a signal that came meanwhile arrives now
}

void SetPendingTempFile(const std::string& path) {
  g_hasPending = 0;
  if (path.empty() || path.size() >= kMaxRecordedPath) return;
  std::memcpy(g_pendingPath, path.c_str(), path.size() + 1);
  g_hasPending = 1;
}

void RemovePendingTempFile() noexcept {
  if (g_hasPending) ::unlink(g_pendingPath);
  g_hasPending = 0;
}

}  // namespace brindlewick
