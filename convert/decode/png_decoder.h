#pragma once

// The seam between our PNG reading and the platform's decoder: libspng on Linux
// (png_decoder_spng.cpp), the Windows Imaging Component on Windows (png_decoder_wic.cpp).
// Both decode every colour type and bit depth, Adam7 interlacing and tRNS transparency to
// 8-bit samples, 16-bit ones by their high byte, with no gamma correction.

#include <cstdint>
#include <functional>
#include <span>
#include "convert/decode/picture.h"
#include "convert/decode/png_chunks.h"

namespace brindlewick {

// Whether the decoder checks the rebuilt file's CRCs, for ReadPngImage. It has checked every
// chunk's already: libspng is told not to check them again, so the chunks rebuilt for it carry
// none (no second pass over the image data); the Windows decoder is not, so they carry theirs.
extern const bool kPngDecoderChecksCrcs;

// Decodes a file that ReadPngImage has rebuilt, whose size the caller has bounded, into
// header.width x header.height pixels of 0xAARRGGBB, top row first. Throws ConvertError
// (kPngImageDataNotValid) when the image data cannot be decoded.
Bitmap DecodePngPixels(std::span<const uint8_t> file, const PngHeader& header);

// Decodes the same file one row at a time, for a picture of any size the caller allows:
// calls `row(y, pixels)` with header.width pixels of 0xAARRGGBB for each row y from 0 to
// `rows` - 1, top first, holding one row at a time; the rows below are never decoded. An
// interlaced file's rows only come whole, so the caller decodes it with DecodePngPixels.
using PngRowVisitor = std::function<void(int64_t y, std::span<const uint32_t> pixels)>;
void DecodePngRows(std::span<const uint8_t> file, const PngHeader& header, int64_t rows, const PngRowVisitor& row);

}  // namespace brindlewick
