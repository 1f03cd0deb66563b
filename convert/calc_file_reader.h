#pragma once

// Reads a calculator string-variable file back, checking everything the writer promises: the
// signature, every length field against the file's real size, the variable type, the sprite's
// size against its rows, and the checksum.

#include <cstdint>
#include <span>
#include <string>

#include "convert/sprite_image.h"

namespace brindlewick {

struct StringVarFile {
  std::string name;  // the variable's name as stored (at most 8 bytes)
  TSpriteImage sprite;
};

// Throws ConvertError "Not a TI-86 string sprite file: <reason>" on any mismatch.
StringVarFile ReadStringVarFile(std::span<const uint8_t> file);

}  // namespace brindlewick
