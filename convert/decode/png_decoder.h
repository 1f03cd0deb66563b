#pragma once

// The seam between our PNG reading and the platform's decoder: libspng on Linux
// (png_decoder_spng.cpp), the Windows Imaging Component on Windows (png_decoder_wic.cpp).
// Both decode every colour type and bit depth, Adam7 interlacing and tRNS transparency to
// 8-bit samples, 16-bit ones by their high byte, with no gamma correction.

#include <cstdint>
#include <span>
#include "convert/decode/picture.h"
#include "convert/decode/png_chunks.h"

namespace brindlewick {

// Decodes a file that ReadPngImage has rebuilt, whose size the caller has bounded, into
// header.width x header.height pixels of 0xAARRGGBB, top row first. Throws ConvertError
// (kPngImageDataNotValid) when the image data cannot be decoded.
Bitmap DecodePngPixels(std::span<const uint8_t> file, const PngHeader& header);

}  // namespace brindlewick
