#include "convert/decode/gif_reader.h"

#include <algorithm>
#include <string>

#include "convert/common/convert_error.h"
#include "convert/decode/gif_decoder.h"
#include "convert/decode/gif_layout.h"
#include "convert/common/messages.h"

namespace brindlewick {
namespace {

constexpr uint32_t kTransparent = 0x00000000;

// Draws the frame's visible indices onto a transparent screen.
void DrawFrame(const GifFrameLayout& frame, std::span<const uint8_t> indices, Bitmap& picture) {
  const GifRect& v = frame.visible;
  for (int64_t y = 0; y < v.height; ++y) {
    const uint8_t* src = indices.data() + y * v.width;
    uint32_t* dst = picture.argb.data() + (v.top + y) * picture.width + v.left;
    for (int64_t x = 0; x < v.width; ++x) dst[x] = FrameIndexColour(frame, src[x]);
  }
}

// The file's bytes up to the end of its first frame, walked and checked: 64 KiB first, and
// four times as much each time the frame goes on past what was read.
GifLayout ReadUpToFirstFrame(InputFile& file, std::vector<uint8_t>& bytes) {
  for (uint64_t want = uint64_t{64} << 10;; want *= 4) {
    bytes = file.ReadAt(0, static_cast<std::size_t>(std::min({file.Size(), want, kMaxGifReadBytes})));
    try {
      return ReadGifLayout(bytes);
    } catch (const ConvertError& e) {
      // Cut short where the reading stopped, not where the file ends.
      const bool readOn = bytes.size() < file.Size() && std::string(e.what()) == messages::kGifCutShort;
      if (!readOn) throw;
      if (bytes.size() >= kMaxGifReadBytes) throw ConvertError(messages::kOutOfMemory);
    }
  }
}

}  // namespace

Bitmap ReadGif(InputFile& file) {
  const std::vector<uint8_t> head = file.ReadAt(0, kGifScreenBytes);
  const GifScreen screen = ReadGifScreen(head);
  const uint64_t pixels = static_cast<uint64_t>(screen.width) * static_cast<uint64_t>(screen.height);
  if (pixels > kMaxGifScreenPixels) throw ConvertError(messages::kOutOfMemory);
  std::vector<uint8_t> bytes;
  const GifLayout layout = ReadUpToFirstFrame(file, bytes);
  // The decoders get the first frame and a trailer: they have no later frame to read.
  bytes.resize(static_cast<std::size_t>(layout.frameEnd));
  bytes.push_back(0x3B);
  const std::vector<uint8_t> indices = DecodeGifIndices(bytes, layout);
  Bitmap picture;
  picture.width = layout.width;
  picture.height = layout.height;
  picture.argb.assign(static_cast<std::size_t>(pixels), kTransparent);
  DrawFrame(layout.frame, indices, picture);
  return picture;
}

}  // namespace brindlewick
