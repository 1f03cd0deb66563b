#include "cli/terminal.h"

#include <unistd.h>

namespace brindlewick::cli {

bool ErrorStreamShowsProgress() { return isatty(STDERR_FILENO) == 1; }

}  // namespace brindlewick::cli
