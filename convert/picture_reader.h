#pragma once

// One way in for every picture the command line reads: BMP, PNG or GIF, told apart by the
// file's signature, never by its name.

#include <cstdint>

#include "convert/file_io.h"
#include "convert/picture.h"

namespace brindlewick {

enum class PictureFormat { kBmp, kPng, kGif };

// PNG and GIF by their signatures (a PNG one damaged in transfer still counts, so that the PNG
// reader names the damage); anything else goes to the BMP reader, which says whether it is one.
PictureFormat DetectPictureFormat(InputFile& file);

// PNG pictures with more pixels than this (4 MiB as ARGB, 8 MiB more for the samples of a
// 16-bit one) are refused with "Out of memory" from their header, before anything is decoded.
inline constexpr uint64_t kMaxPngPixels = uint64_t{1} << 20;

struct PictureSize {
  int64_t width = 0;
  int64_t height = 0;
};

// The picture's size from its header alone, so that a picture too large for a sprite is
// refused before anything more is read. Throws what the reader throws for a damaged header.
PictureSize ReadPictureSize(InputFile& file);

// The whole picture. A PNG or GIF picture has no one-bit pixels, so that it always goes by the
// colours a viewer shows; alpha is as the file gives it. Throws ConvertError naming what is
// wrong with a damaged file.
Bitmap ReadPicture(InputFile& file);

}  // namespace brindlewick
