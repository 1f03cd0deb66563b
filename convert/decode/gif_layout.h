#pragma once

// The block structure of a GIF file up to its first frame, read by our own bounded walk over
// its bytes (GIF87a and GIF89a as CompuServe's "Graphics Interchange Format" documents define
// them): the logical screen, and the first frame's place, colour table and transparent index.
// Only the LZW-compressed pixels are left to the platform's decoder (gif_decoder.h), so that
// every structural fault is found, and named, the same way on every platform, and nothing is
// allocated from a size the file claims before the claim has been checked.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace brindlewick {

// A rectangle on the logical screen, in pixels; empty when width or height is 0.
struct GifRect {
  int64_t left = 0, top = 0, width = 0, height = 0;
};

struct GifFrameLayout {
  GifRect rect;      // as the image descriptor gives it; may reach beyond the screen
  GifRect visible;   // the part of `rect` on the screen
  bool interlaced = false;
  int transparentIndex = -1;        // -1 when the frame has none
  std::vector<uint32_t> palette;    // 0xFFRRGGBB: the local colour table, else the global one
};

// The colour a frame's pixel of colour index `index` shows, as viewers draw it: transparent
// (0x00000000) for the frame's transparent index, opaque black for an index past its colour
// table.
inline uint32_t FrameIndexColour(const GifFrameLayout& frame, uint8_t index) {
  if (index == frame.transparentIndex) return 0x00000000;
  return index < frame.palette.size() ? frame.palette[index] : 0xFF000000;
}

struct GifLayout {
  int64_t width = 0;   // the logical screen, which is the picture
  int64_t height = 0;
  GifFrameLayout frame;  // the first frame
  uint64_t frameEnd = 0;  // the offset just past the first frame's compressed data
};

// A frame whose descriptor claims more pixels than this is refused with "Out of memory": the
// LZW data of a few kilobytes can claim billions, and a decoder may hold them all at once.
inline constexpr uint64_t kMaxGifFramePixels = uint64_t{1} << 24;

// The signature and the logical screen's size only (the first kGifScreenBytes bytes).
inline constexpr std::size_t kGifScreenBytes = 10;
struct GifScreen {
  int64_t width = 0;
  int64_t height = 0;
};
GifScreen ReadGifScreen(std::span<const uint8_t> file);

// Walks the blocks up to the first frame and over its compressed data. Throws ConvertError
// with a message that names the fault.
GifLayout ReadGifLayout(std::span<const uint8_t> file);

// What becomes of a frame once it has been shown (a graphic control extension's disposal).
enum class GifDisposal { kNone = 0, kKeep = 1, kRestoreBackground = 2, kRestorePrevious = 3 };

// One frame of an animation and where its blocks lie in the file: from its image descriptor
// to the end of its compressed data.
struct GifFrame {
  GifFrameLayout layout;
  GifDisposal disposal = GifDisposal::kNone;
  uint64_t start = 0, end = 0;
};

// The frames of an animation one after another, each walked and checked as the first frame
// is, so that a file of many frames is never held as a list of them.
class GifFrameWalker {
 public:
  // Reads the screen and the global colour table. `file` must outlive the walker.
  explicit GifFrameWalker(std::span<const uint8_t> file);
  ~GifFrameWalker();

  const GifScreen& screen() const { return screen_; }
  // Where the global colour table ends: the bytes before it, and a frame's blocks after them,
  // make a GIF of that frame alone.
  uint64_t screenEnd() const { return screenEnd_; }

  // The next frame, or false after the last (at the trailer, or where a file without one
  // ends). Throws ConvertError as ReadGifLayout does, and when there is no first frame.
  bool Next(GifFrame& frame);

 private:
  struct State;
  GifScreen screen_;
  std::unique_ptr<State> state_;
  uint64_t screenEnd_ = 0;
  std::size_t framesRead_ = 0;
};

}  // namespace brindlewick
