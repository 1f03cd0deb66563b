#include <iostream>
#include <unistd.h>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return brindlewick::cli::RunConverter(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
