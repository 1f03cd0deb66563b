#include "cli/interruption.h"

#include <csignal>

#include "convert/files/pending_temp_file.h"

namespace brindlewick::cli {
namespace {

extern "C" void OnInterruption(int signal) {
  RemovePendingTempFile();
  // SA_RESETHAND has put the default action back; SA_NODEFER lets it act at once.
  std::raise(signal);
}

}  // namespace

void RemoveTemporaryFileOnInterruption() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace brindlewick::cli
