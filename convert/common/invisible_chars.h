#pragma once

// The characters that show as nothing, or that reorder or hide the text around them: the C1
// controls, the zero-width characters, the line and paragraph separators, the bidirectional
// controls and the byte-order mark. Wherever a name is shown (the window, the command line's
// reports) they are replaced by something visible, so that what the user reads is the name the
// file has; one rule, so that both show the same name alike.

#include <cstdint>

namespace brindlewick {

inline bool IsInvisibleCharacter(uint32_t code) {
  return (code >= 0x80 && code <= 0x9F) || (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF;
}

}  // namespace brindlewick
