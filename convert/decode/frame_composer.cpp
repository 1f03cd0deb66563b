#include "convert/decode/frame_composer.h"

#include <algorithm>

namespace brindlewick {
namespace {

constexpr uint32_t kTransparent = 0x00000000;

}  // namespace

FrameComposer::FrameComposer(int64_t width, int64_t height) {
  screen_.width = width;
  screen_.height = height;
  screen_.argb.assign(static_cast<std::size_t>(width * height), kTransparent);
}

template <typename Each>
void FrameComposer::ForEachVisiblePixel(const AnimationFrame& frame, Each each) {
  const int64_t left = std::max<int64_t>(frame.left, 0), top = std::max<int64_t>(frame.top, 0);
  const int64_t right = std::min(frame.left + frame.width, screen_.width);
  const int64_t bottom = std::min(frame.top + frame.height, screen_.height);
  for (int64_t y = top; y < bottom; ++y) {
    for (int64_t x = left; x < right; ++x) {
      each(screen_.argb[static_cast<std::size_t>(y * screen_.width + x)],
           static_cast<std::size_t>((y - frame.top) * frame.width + (x - frame.left)));
    }
  }
}

const Bitmap& FrameComposer::Show(const AnimationFrame& frame) {
  if (shownAny_) {
    if (last_.disposal == FrameDisposal::kRestoreBackground) {
      ForEachVisiblePixel(last_, [](uint32_t& pixel, std::size_t) { pixel = kTransparent; });
    } else if (last_.disposal == FrameDisposal::kRestorePrevious) {
      screen_.argb = beforeLast_;
    }
  }
  if (frame.disposal == FrameDisposal::kRestorePrevious) beforeLast_ = screen_.argb;
  ForEachVisiblePixel(frame, [&](uint32_t& pixel, std::size_t i) {
    if ((frame.argb[i] >> 24) != 0) pixel = frame.argb[i];
  });
  last_ = {frame.left, frame.top, frame.width, frame.height, {}, frame.disposal};
  shownAny_ = true;
  return screen_;
}

}  // namespace brindlewick
