#pragma once

// Reads GIF pictures: the first frame, on the file's logical screen.

#include <cstdint>

#include "convert/files/file_io.h"
#include "convert/decode/picture.h"

namespace brindlewick {

// Logical screens with more pixels than this (8 MiB as ARGB) are refused with "Out of memory".
inline constexpr uint64_t kMaxGifScreenPixels = uint64_t{1} << 21;

// At most this much of a file is read to reach the end of its first frame (as much as it
// takes, in steps); a frame that ends further on raises "Out of memory".
inline constexpr uint64_t kMaxGifReadBytes = uint64_t{8} << 20;

// The GIF's first frame on its logical screen. Pixels the frame does not cover, and those of
// the transparent colour index, are fully transparent (0x00000000); every other pixel is its
// colour-table colour, opaque (an index past the colour table is black, as giflib's and
// Windows' viewers show it). A GIF picture always goes by its colours, never by its indices.
// Only the file's bytes up to the end of the first frame are read. Throws ConvertError naming
// what is wrong with a damaged file.
Bitmap ReadGif(InputFile& file);

}  // namespace brindlewick
