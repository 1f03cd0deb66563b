#pragma once

// Back from a calculator file to a picture: a .86s or .86i file's sprite as a one-bit PNG.

#include <string>
#include <string_view>

#include "convert/file_io.h"

namespace brindlewick {

// Where the PNG of a calculator file goes by default: beside it, named after the whole file
// ("ship.86s" gives "ship.86s.png"), so that it never replaces the picture the sprite came from.
inline std::string SpritePngFileName(std::string_view calcFilePath) { return std::string(calcFilePath) + ".png"; }

// Reads the calculator file at `calcFilePath` (checked as ReadSpriteVarFile checks it) and
// replaces `pngPath` with its sprite as a PNG.
void WriteSpritePng(const std::string& calcFilePath, const std::string& pngPath, FileSystem& fs = DefaultFileSystem());

}  // namespace brindlewick
