#pragma once

// Reads GIF pictures: the first frame, or every frame composed as an animation shows it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "convert/bmp_reader.h"

namespace brindlewick {

// The most frames ReadGifFrames gives, and the most pixels all of them may hold together
// (8 MiB as ARGB); larger animations raise "Out of memory".
inline constexpr std::size_t kMaxGifFrames = 1024;
inline constexpr uint64_t kMaxGifAnimationPixels = uint64_t{1} << 21;

// The GIF's first frame on its logical screen. Pixels no frame covers, and those of the
// transparent colour index, are fully transparent (0x00000000); every other pixel is its
// colour-table colour, opaque (an index past the colour table is black). The picture's
// sourceBitsPerPixel is 8, and it has no `index`: GIF pictures always go by their colours.
// Throws ConvertError naming what is wrong with a damaged file.
Bitmap ReadGif(std::span<const uint8_t> file);

// Every frame, each the whole logical screen after that frame is drawn over what the frames
// before it left, as their disposal methods say: kept, cleared to transparent, or put back as
// it was before the frame.
std::vector<Bitmap> ReadGifFrames(std::span<const uint8_t> file);

}  // namespace brindlewick
