#include <iostream>

#include "cli/command_line.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return brindlewick::cli::RunConverter(args, std::cout, std::cerr, brindlewick::cli::ErrorStreamShowsProgress());
}
