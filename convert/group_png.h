#pragma once

// Back from a group file to pictures: one one-bit PNG for every sprite it holds.

#include <string>
#include <string_view>

#include "convert/file_io.h"

namespace brindlewick {

// The PNG of one sprite of a group: `pngPath` without its ".png", then the variable's name and
// ".png" ("sheet.86g.png" and sheet00 give "sheet.86g.sheet00.png"). Every byte of the name
// that is not an ASCII letter or digit, "-" or "_" becomes "_", so that a name read from a
// file never leads to another folder.
std::string GroupPngFileName(std::string_view pngPath, std::string_view variableName);

// When the calculator file at `calcFilePath` is a group (or a string with its mask
// interleaved, see sprite_group_reader.h), replaces one PNG per sprite, named by
// GroupPngFileName after `pngPath` (an interleaved mask gets a PNG of its own, "NAME_mask";
// a name met before gets "-" and its variable's number after it),
// and returns true. Returns false, writing nothing, for any other file.
bool WriteGroupPngs(const std::string& calcFilePath, const std::string& pngPath, FileSystem& fs = DefaultFileSystem());

}  // namespace brindlewick
