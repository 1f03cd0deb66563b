#pragma once

// brindlewick-convert run in the test's own process, its output and errors caught.

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace brindlewick::test {

struct ConverterRun {
  int status;
  std::string out, err;
};

inline ConverterRun RunConvert(const std::vector<std::string>& args, bool terminal = false) {
  std::ostringstream out, err;
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const int status = cli::RunConverter(argv, out, err, terminal ? 80 : 0);
  return {status, out.str(), err.str()};
}

}  // namespace brindlewick::test
