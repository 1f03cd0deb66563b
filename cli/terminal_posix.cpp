#include "cli/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace brindlewick::cli {

std::size_t ProgressLineWidth() {
  if (isatty(STDERR_FILENO) != 1) return 0;
  struct winsize size {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

void UseBinaryStandardOutput() {}

}  // namespace brindlewick::cli
