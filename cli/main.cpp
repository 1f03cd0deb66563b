#include <iostream>
#include <span>

#include "cli/command_line.h"
#include "cli/interruption.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
  brindlewick::cli::RemoveTemporaryFileOnInterruption();
  const std::span<const char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
  return brindlewick::cli::RunConverter(args, std::cout, std::cerr, brindlewick::cli::ProgressLineWidth(),
                                        brindlewick::DefaultFileSystem(), brindlewick::cli::StandardOutputIsTerminal());
}
