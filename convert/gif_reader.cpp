#include "convert/gif_reader.h"

#include <algorithm>
#include <optional>

#include "convert/convert_error.h"
#include "convert/gif_decoder.h"
#include "convert/gif_layout.h"

namespace brindlewick {
namespace {

constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

// The logical screen as the frames are drawn onto it one after another.
class Canvas {
 public:
  explicit Canvas(const GifLayout& layout)
      : width_(layout.width), height_(layout.height),
        pixels_(static_cast<std::size_t>(layout.width * layout.height), kTransparent) {}

  // Draws frame `frame` from its visible indices, first keeping what its disposal may need to
  // put back.
  void Draw(const GifFrameLayout& frame, std::span<const uint8_t> indices) {
    saved_.reset();
    if (frame.disposal == GifDisposal::kRestorePrevious) saved_ = pixels_;
    const GifRect& v = frame.visible;
    for (int64_t y = 0; y < v.height; ++y) {
      const uint8_t* src = indices.data() + y * v.width;
      uint32_t* dst = pixels_.data() + (v.top + y) * width_ + v.left;
      for (int64_t x = 0; x < v.width; ++x) {
        const uint8_t index = src[x];
        if (index == frame.transparentIndex) continue;
        dst[x] = index < frame.palette.size() ? frame.palette[index] : kOpaqueBlack;
      }
    }
  }

  // What the frame's disposal method does before the next frame is drawn.
  void Dispose(const GifFrameLayout& frame) {
    if (frame.disposal == GifDisposal::kRestoreBackground) {
      const GifRect& v = frame.visible;
      for (int64_t y = 0; y < v.height; ++y) {
        std::fill_n(pixels_.begin() + (v.top + y) * width_ + v.left, v.width, kTransparent);
      }
    } else if (frame.disposal == GifDisposal::kRestorePrevious && saved_) {
      pixels_ = std::move(*saved_);
    }
    saved_.reset();
  }

  Bitmap Picture() const {
    Bitmap picture;
    picture.width = width_;
    picture.height = height_;
    picture.sourceBitsPerPixel = 8;
    picture.argb = pixels_;
    return picture;
  }

 private:
  int64_t width_, height_;
  std::vector<uint32_t> pixels_;
  std::optional<std::vector<uint32_t>> saved_;
};

void CheckScreenFits(const GifLayout& layout, uint64_t frames) {
  const uint64_t pixels = static_cast<uint64_t>(layout.width) * static_cast<uint64_t>(layout.height);
  if (pixels * frames > kMaxGifAnimationPixels) throw ConvertError(messages::kOutOfMemory);
}

}  // namespace

Bitmap ReadGif(std::span<const uint8_t> file) {
  const GifLayout layout = ReadGifLayout(file, 1);
  CheckScreenFits(layout, 1);
  Canvas canvas(layout);
  DecodeGifIndices(file, layout, [&](std::size_t n, std::span<const uint8_t> indices) {
    canvas.Draw(layout.frames[n], indices);
  });
  return canvas.Picture();
}

std::vector<Bitmap> ReadGifFrames(std::span<const uint8_t> file) {
  // One frame more than the most given, to tell an animation that has too many.
  const GifLayout layout = ReadGifLayout(file, kMaxGifFrames + 1);
  if (layout.frames.size() > kMaxGifFrames) throw ConvertError(messages::kOutOfMemory);
  CheckScreenFits(layout, layout.frames.size());
  Canvas canvas(layout);
  std::vector<Bitmap> frames;
  frames.reserve(layout.frames.size());
  DecodeGifIndices(file, layout, [&](std::size_t n, std::span<const uint8_t> indices) {
    canvas.Draw(layout.frames[n], indices);
    frames.push_back(canvas.Picture());
    canvas.Dispose(layout.frames[n]);
  });
  return frames;
}

}  // namespace brindlewick
