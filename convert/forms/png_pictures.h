#pragma once

// Back from a calculator file to pictures: the sprite of a .86s or .86i file as one one-bit
// PNG, or one for every sprite of a group file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/calc/sprite_group_reader.h"
#include "convert/files/file_io.h"

namespace brindlewick {

// Where the PNG of a calculator file goes by default: beside it, named after the whole file
// ("ship.86s" gives "ship.86s.png"), so that it never replaces the picture the sprite came from.
inline std::string SpritePngFileName(std::string_view calcFilePath) { return std::string(calcFilePath) + ".png"; }

// The PNG of one sprite of a group: `pngPath` without its ".png", then the variable's name and
// ".png" ("sheet.86g.png" and sheet00 give "sheet.86g.sheet00.png"). Every byte of the name
// that is not an ASCII letter or digit, "-" or "_" becomes "_", so that a name read from a
// file never leads to another folder.
std::string GroupPngFileName(std::string_view pngPath, std::string_view variableName);

// One PNG per sprite of `group`, named by GroupPngFileName after `pngPath` (an interleaved
// mask gets a PNG of its own, "NAME_mask"; a name met before gets "-" and its variable's
// number after it). Throws ConvertError "Cannot create file" when `pngPath` names a folder.
std::vector<OutputFile> GroupPngFiles(const std::vector<GroupSprite>& group, std::string_view pngPath);

}  // namespace brindlewick
