#pragma once

// The TI-86 picture-variable file (".86i"): a calculator file (convert/calc/calc_variable.h) with
// one picture variable, whose data is a 2-byte length, 1,008, then the whole screen as 63 rows
// of 16 bytes, top row first, the leftmost pixel in a byte's highest bit, a 1 bit for a black
// pixel. A sprite goes at the top left; the rest of the screen is clear.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/calc/sprite_var_file.h"
#include "convert/files/file_io.h"
#include "convert/common/picture_size.h"
#include "convert/common/sprite_image.h"

namespace brindlewick {

inline constexpr int kPictureBytesPerRow = kPictureWidth / 8;
inline constexpr uint16_t kPictureLength = kPictureBytesPerRow * kPictureHeight;  // 1,008

// The picture variable's data with `sprite` at the top left. The sprite must fit.
std::vector<uint8_t> PictureData(const TSpriteImage& sprite);

// The whole calculator file for `sprite` as a picture, its variable named after `path`.
std::vector<uint8_t> PictureVarFileBytes(std::string_view path, const TSpriteImage& sprite);

// Reads a picture-variable file back as a 128 x 63 sprite, checking it all. Throws ConvertError
// "Not a TI-86 picture file: <reason>" on any mismatch.
SpriteVarFile ReadPictureVarFile(std::span<const uint8_t> file);

}  // namespace brindlewick
