#include "convert/gif_reader.h"

#include "convert/convert_error.h"
#include "convert/gif_decoder.h"
#include "convert/gif_layout.h"

namespace brindlewick {
namespace {

constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

// Draws the frame's visible indices onto a transparent screen.
void DrawFrame(const GifFrameLayout& frame, std::span<const uint8_t> indices, Bitmap& picture) {
  const GifRect& v = frame.visible;
  for (int64_t y = 0; y < v.height; ++y) {
    const uint8_t* src = indices.data() + y * v.width;
    uint32_t* dst = picture.argb.data() + (v.top + y) * picture.width + v.left;
    for (int64_t x = 0; x < v.width; ++x) {
      const uint8_t index = src[x];
      if (index == frame.transparentIndex) continue;
      dst[x] = index < frame.palette.size() ? frame.palette[index] : kOpaqueBlack;
    }
  }
}

}  // namespace

Bitmap ReadGif(std::span<const uint8_t> file) {
  const GifLayout layout = ReadGifLayout(file);
  const uint64_t pixels = static_cast<uint64_t>(layout.width) * static_cast<uint64_t>(layout.height);
  if (pixels > kMaxGifScreenPixels) throw ConvertError(messages::kOutOfMemory);
  const std::vector<uint8_t> indices = DecodeGifIndices(file, layout);
  Bitmap picture;
  picture.width = layout.width;
  picture.height = layout.height;
  picture.sourceBitsPerPixel = 8;
  picture.argb.assign(static_cast<std::size_t>(pixels), kTransparent);
  DrawFrame(layout.frame, indices, picture);
  return picture;
}

}  // namespace brindlewick
