#pragma once

// The block structure of a GIF file up to its first frame, read by our own bounded walk over
// its bytes (GIF87a and GIF89a as CompuServe's "Graphics Interchange Format" documents define
// them): the logical screen, and the first frame's place, colour table and transparent index.
// Only the LZW-compressed pixels are left to the platform's decoder (gif_decoder.h), so that
// every structural fault is found, and named, the same way on every platform, and nothing is
// allocated from a size the file claims before the claim has been checked.

#include <cstddef>
#include <cstdint>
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

}  // namespace brindlewick
