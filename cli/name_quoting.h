#pragma once

// File names in the converter's messages, quoted the way GNU tools quote them for a shell, so
// that whatever bytes a name holds, a message stays one line and no control byte reaches the
// terminal:
//
//   pic.bmp          pic.bmp              printable, nothing a shell would take specially
//   my pic.bmp       'my pic.bmp'         quoted
//   it's.bmp         "it's.bmp"           quoted with double quotes when that is enough
//   a<newline>b.bmp  'a'$'\n''b.bmp'      control and non-printable bytes escaped
//
// The result, pasted into a POSIX shell, names the file again. On Windows the path delimiters
// (backslash and colon) are shown as they are.

#include <string>
#include <string_view>

namespace brindlewick::cli {

std::string QuoteName(std::string_view name);

}  // namespace brindlewick::cli
