#pragma once

// Reads a calculator string-variable file back, checking everything the writer promises: the
// signature, every length field against the file's real size, the variable type, the sprite's
// size against its rows, and the checksum.

#include <cstdint>
#include <span>
#include <string>

#include "convert/files/file_io.h"
#include "convert/calc/sprite_var_file.h"

namespace brindlewick {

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
