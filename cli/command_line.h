#pragma once

#include <iosfwd>
#include <span>

#include "convert/file_io.h"

namespace brindlewick::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs brindlewick-convert with `args` (without the program name). Results go to `out`,
// errors and progress to `err`; progress is shown only when `errIsTerminal`. The arguments are
// read in place, never copied, so that a run over 100,000 files needs no more memory than a
// run over ten. Files are read and written through `fs`.
int RunConverter(std::span<const char* const> args, std::ostream& out, std::ostream& err, bool errIsTerminal,
                 FileSystem& fs = DefaultFileSystem());

}  // namespace brindlewick::cli
