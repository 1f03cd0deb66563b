#pragma once

// The frames of an animation as a viewer shows them: each frame is drawn over what the frames
// before it left on the screen, and then disposed of as it says, before the next is drawn.

#include <cstdint>
#include <vector>

#include "convert/decode/picture.h"

namespace brindlewick {

// What happens to a frame's rectangle once it has been shown.
enum class FrameDisposal {
  kKeep,               // it stays, and the next frame is drawn over it
  kRestoreBackground,  // it is cleared to the background, which is transparent
  kRestorePrevious,    // the screen goes back to what it was before the frame was drawn
};

struct AnimationFrame {
  // The frame's rectangle on the screen; the part beyond the screen is not drawn.
  int64_t left = 0, top = 0, width = 0, height = 0;
  std::vector<uint32_t> argb;  // width * height pixels, rows top first; alpha 0 leaves the screen as it is
  FrameDisposal disposal = FrameDisposal::kKeep;
};

class FrameComposer {
 public:
  // A screen of `width` x `height` pixels, fully transparent.
  FrameComposer(int64_t width, int64_t height);

  // Disposes of the frame shown last, draws `frame`, and returns the screen as it now looks.
  const Bitmap& Show(const AnimationFrame& frame);

 private:
  template <typename Each>
  void ForEachVisiblePixel(const AnimationFrame& frame, Each each);

  Bitmap screen_;
  std::vector<uint32_t> beforeLast_;  // the screen before the last frame, for kRestorePrevious
  AnimationFrame last_;               // its rectangle and disposal; its pixels are not kept
  bool shownAny_ = false;
};

}  // namespace brindlewick
