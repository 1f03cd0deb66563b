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

// One sprite read back from a calculator file: a string's, or a whole picture's.
struct SpriteVarFile {
  std::string name;  // the variable's name as stored (at most 8 bytes)
  TSpriteImage sprite;
};
using StringVarFile = SpriteVarFile;

// Throws ConvertError "Not a TI-86 string sprite file: <reason>" on any mismatch.
StringVarFile ReadStringVarFile(std::span<const uint8_t> file);

// The same for an open file. A file longer than any calculator file can be (its data-section
// length is 16 bits) is refused after its first bytes, which say what it is not.
StringVarFile ReadStringVarFile(InputFile& file);

// A string sprite file (.86s) or a picture file (.86i), told apart by its variable's type and
// read by ReadStringVarFile or ReadPictureVarFile.
SpriteVarFile ReadSpriteVarFile(std::span<const uint8_t> file);
SpriteVarFile ReadSpriteVarFile(InputFile& file);

}  // namespace brindlewick
