#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>

#include "convert/files/file_io.h"

namespace brindlewick::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs brindlewick-convert with `args` (without the program name). Results go to `out`,
// errors and progress to `err`; the progress line is fitted to `progressWidth` columns, and
// left out when that is 0 (no terminal, or one of unknown width). The arguments are
// read in place, never copied, so that a run over 100,000 files needs no more memory than a
// run over ten. Files are read and written through `fs`. `outIsTerminal` says whether `out`
// is a terminal, where `-o -` refuses to write a binary file.
int RunConverter(std::span<const char* const> args, std::ostream& out, std::ostream& err, std::size_t progressWidth,
                 FileSystem& fs = DefaultFileSystem(), bool outIsTerminal = false);

}  // namespace brindlewick::cli
