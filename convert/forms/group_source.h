#pragma once

// A group's sprite strings in the text forms: one Z80 assembler source with a label per string
// and a table of their addresses, or one line of hex digits per string.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "convert/calc/calc_variable.h"

namespace brindlewick {

struct GroupSourceOf {
  std::string_view sourceName;  // the picture's file name, for the comments
  int64_t pieceWidth = 0;       // the size of each tile, frame or picture the strings come from
  int64_t pieceHeight = 0;
  std::string_view groupName;   // the table's label is this made a label, then "_table"
};

// Every string as SpriteAsmSource writes a sprite, labelled with its variable's name made a
// label (an interleaved string's rows hold its sprite and mask bytes in turn), then the table:
// `.dw` lines with every string's label in order. Assembled, each label gives the very bytes of
// its string: the width byte, the height byte, the rows.
std::string GroupAsmSource(const GroupSourceOf& of, std::span<const CalcVariable> strings);

// One line per string: its rows (without the size bytes) as SpriteHexLine writes them.
std::string GroupHexLines(std::span<const CalcVariable> strings);

}  // namespace brindlewick
