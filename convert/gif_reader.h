#pragma once

// Reads GIF pictures: the first frame, on the file's logical screen.

#include <cstdint>
#include <span>

#include "convert/bmp_reader.h"

namespace brindlewick {

// Logical screens with more pixels than this (8 MiB as ARGB) are refused with "Out of memory".
inline constexpr uint64_t kMaxGifScreenPixels = uint64_t{1} << 21;

// The GIF's first frame on its logical screen. Pixels the frame does not cover, and those of
// the transparent colour index, are fully transparent (0x00000000); every other pixel is its
// colour-table colour, opaque (an index past the colour table is black, as giflib's and
// Windows' viewers show it). A GIF picture always goes by its colours, never by its indices.
// Throws ConvertError naming what is wrong with a damaged file.
Bitmap ReadGif(std::span<const uint8_t> file);

}  // namespace brindlewick
