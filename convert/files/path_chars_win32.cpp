#include "convert/files/path_chars.h"

#include <windows.h>

// Windows paths use "\" or "/" between folders and a colon after a drive letter. In the ANSI
// code pages with two-byte characters (932, 936, 949, 950) the second byte of a character may
// be 0x5C, the code of "\": such a byte belongs to its character and separates nothing.

namespace brindlewick::path_chars {

bool IsDelimiter(char c) { return c == '\\' || c == '/' || c == ':'; }

std::size_t CharacterLength(std::string_view path, std::size_t at) {
  const bool lead = IsDBCSLeadByte(static_cast<BYTE>(path[at])) != 0;
  return lead && at + 1 < path.size() ? 2 : 1;
}

}  // namespace brindlewick::path_chars
