#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace brindlewick::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs brindlewick-convert with `args` (without the program name). Results go to `out`,
// errors and progress to `err`; progress is shown only when `errIsTerminal`.
int RunConverter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal);

}  // namespace brindlewick::cli
