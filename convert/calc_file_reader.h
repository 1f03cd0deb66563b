#pragma once

// Reads a calculator string-variable file back, checking everything the writer promises: the
// signature, every length field against the file's real size, the variable type, the sprite's
// size against its rows, and the checksum.

#include <cstdint>
#include <span>
#include <string>

#include "convert/file_io.h"
#include "convert/sprite_image.h"

namespace brindlewick {

struct StringVarFile {
  std::string name;  // the variable's name as stored (at most 8 bytes)
  TSpriteImage sprite;
};

// Throws ConvertError "Not a TI-86 string sprite file: <reason>" on any mismatch.
StringVarFile ReadStringVarFile(std::span<const uint8_t> file);

// The same for an open file. A file longer than any calculator file can be (its data-section
// length is 16 bits) is refused after its first bytes, which say what it is not.
StringVarFile ReadStringVarFile(InputFile& file);

}  // namespace brindlewick
