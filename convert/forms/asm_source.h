#pragma once

// A sprite as Z80 assembler source, in the syntax the TI-86 assemblers share: a label, then
// `.db` lines with `%` binary bytes and `;` comments. Assembled, it gives the very bytes of the
// sprite string: the width byte, the height byte, the rows.

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/common/sprite_image.h"

namespace brindlewick {

// `name` made a label: every byte that is not an ASCII letter, digit or "_" becomes "_", a
// leading digit gets a "_" in front, and a name the assemblers keep for a register ("a",
// "hl", "ix", ...) gets a "_" after it. An empty name becomes "_".
std::string AsmLabel(std::string_view name);

struct AsmSourceOf {
  std::string_view sourceName;  // the picture's file name, for the opening comment
  int64_t pictureWidth = 0;
  int64_t pictureHeight = 0;
  std::string_view label;
};

// The whole source: a comment with the picture's name and size, the label line, `.db W, H`,
// and one `.db` line per row with the row drawn in a comment ('#' set, '.' clear).
std::string SpriteAsmSource(const AsmSourceOf& of, const TSpriteImage& sprite);

}  // namespace brindlewick
