#pragma once

// The seam between our GIF reading and the platform's LZW decoder: giflib on Linux
// (gif_decoder_giflib.cpp), the Windows Imaging Component on Windows (gif_decoder_wic.cpp).
// The decoder only turns the first frame's compressed data into colour indices; the layout it
// decodes against has been walked and checked by ReadGifLayout, and the picture is drawn by
// gif_reader.cpp, so that both platforms give the same pictures.

#include <cstdint>
#include <span>
#include <vector>

#include "convert/decode/gif_layout.h"

namespace brindlewick {

// The colour indices of the first frame's visible part (layout.frame.visible), row by row,
// `visible.width` to a row; empty when none of it is visible. Throws ConvertError
// (kGifDataNotValid) when the compressed data cannot be decoded.
std::vector<uint8_t> DecodeGifIndices(std::span<const uint8_t> file, const GifLayout& layout);

}  // namespace brindlewick
