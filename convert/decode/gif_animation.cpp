#include "convert/decode/gif_animation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "convert/common/convert_error.h"
#include "convert/decode/frame_composer.h"
#include "convert/decode/gif_decoder.h"
#include "convert/decode/gif_layout.h"
#include "convert/decode/gif_reader.h"
#include "convert/common/messages.h"

namespace brindlewick {
namespace {

constexpr uint8_t kTrailer = 0x3B;

FrameDisposal DisposalOf(GifDisposal disposal) {
  switch (disposal) {
    case GifDisposal::kRestoreBackground: return FrameDisposal::kRestoreBackground;
    case GifDisposal::kRestorePrevious: return FrameDisposal::kRestorePrevious;
    case GifDisposal::kNone:
    case GifDisposal::kKeep: break;
  }
  return FrameDisposal::kKeep;
}

// The frame's visible part in colours, as ReadGif draws a first frame (FrameIndexColour).
AnimationFrame ColouredFrame(const GifFrame& gif, std::span<const uint8_t> indices) {
  const GifFrameLayout& layout = gif.layout;
  AnimationFrame frame;
  frame.left = layout.visible.left;
  frame.top = layout.visible.top;
  frame.width = layout.visible.width;
  frame.height = layout.visible.height;
  frame.disposal = DisposalOf(gif.disposal);
  frame.argb.reserve(indices.size());
  for (const uint8_t index : indices) frame.argb.push_back(FrameIndexColour(layout, index));
  return frame;
}

// The frame's colour indices, decoded as a GIF of its own: the file's screen and global colour
// table, the frame's blocks, a trailer. The platform's decoders then read every frame as they
// read a first one.
std::vector<uint8_t> DecodeFrame(std::span<const uint8_t> file, uint64_t screenEnd, const GifFrame& frame) {
  std::vector<uint8_t> alone(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(screenEnd));
  alone.insert(alone.end(), file.begin() + static_cast<std::ptrdiff_t>(frame.start),
               file.begin() + static_cast<std::ptrdiff_t>(frame.end));
  alone.push_back(kTrailer);
  GifLayout layout;
  layout.frame = frame.layout;
  layout.frameEnd = alone.size() - 1;
  return DecodeGifIndices(alone, layout);
}

}  // namespace

void ForEachGifFrame(InputFile& file, const std::function<void(const Bitmap&)>& shown) {
  const GifScreen screen = ReadGifScreen(file.ReadAt(0, kGifScreenBytes));
  if (static_cast<uint64_t>(screen.width) * static_cast<uint64_t>(screen.height) > kMaxGifScreenPixels) {
    throw ConvertError(messages::kOutOfMemory);
  }
  const std::vector<uint8_t> bytes = file.ReadAt(0, static_cast<std::size_t>(std::min(file.Size(), kMaxGifReadBytes)));
  const bool readWhole = bytes.size() == file.Size();
  GifFrameWalker walker(bytes);
  FrameComposer composer(screen.width, screen.height);
  GifFrame frame;
  for (;;) {
    try {
      if (!walker.Next(frame)) return;
    } catch (const ConvertError& e) {
      // Cut short where the reading stopped, not where the file ends.
      if (!readWhole && std::string(e.what()) == messages::kGifCutShort) throw ConvertError(messages::kOutOfMemory);
      throw;
    }
    shown(composer.Show(ColouredFrame(frame, DecodeFrame(bytes, walker.screenEnd(), frame))));
  }
}

}  // namespace brindlewick
