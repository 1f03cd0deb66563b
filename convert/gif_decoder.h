#pragma once

// The seam between our GIF reading and the platform's LZW decoder: giflib on Linux
// (gif_decoder_giflib.cpp), the Windows Imaging Component on Windows (gif_decoder_wic.cpp).
// The decoder only turns each frame's compressed data into colour indices; the layout it
// decodes against has been walked and checked by ReadGifLayout, and the frames are composed
// by gif_reader.cpp, so that both platforms give the same pictures.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "convert/gif_layout.h"

namespace brindlewick {

// Called once per frame, in order, with the colour indices of the frame's visible part (its
// `visible` rectangle), row by row, `visible.width` to a row; empty when none of it is visible.
using GifIndicesSink = std::function<void(std::size_t frame, std::span<const uint8_t> indices)>;

// Decodes the first layout.frames.size() frames of `file`. Throws ConvertError
// ("the GIF file is damaged: ...") when the compressed data cannot be decoded.
void DecodeGifIndices(std::span<const uint8_t> file, const GifLayout& layout, const GifIndicesSink& sink);

namespace messages {
inline constexpr const char* kGifDataNotValid = "the GIF file is damaged: its compressed image data is not valid";
}  // namespace messages

}  // namespace brindlewick
