#include "convert/files/path_chars.h"

// On POSIX systems only "/" separates, and every byte is looked at on its own: in UTF-8 no
// byte of a longer character can be taken for "/" or ".".

namespace brindlewick::path_chars {

bool IsDelimiter(char c) { return c == '/'; }

std::size_t CharacterLength(std::string_view, std::size_t) { return 1; }

}  // namespace brindlewick::path_chars
