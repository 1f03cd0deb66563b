// Every frame of an animated GIF as it is shown: drawn over the frames before it as their
// disposal says, each frame decoded by the platform's decoder; damage in a later frame is
// refused with the frame named.

#include "convert/decode/gif_animation.h"

#include <gtest/gtest.h>

#include "convert/common/convert_error.h"
#include "tests/support/gif_builder.h"

namespace brindlewick {
namespace {

using test::BuildGif;
using test::Frame;
using test::GifFrameSpec;
using test::GifSpec;

// Black, white, green; index 3 is transparent wherever a frame says so.
const std::vector<uint32_t> kTable = {0x000000, 0xFFFFFF, 0x00FF00, 0x0000FF};

GifFrameSpec WithDisposal(GifFrameSpec frame, int disposal, int transparentIndex = -1) {
  frame.disposal = disposal;
  frame.transparentIndex = transparentIndex;
  return frame;
}

// Each shown screen's one row: '#' black, '.' white, 'g' green, ' ' transparent.
std::vector<std::string> Shown(const GifSpec& spec) {
  const std::vector<uint8_t> file = BuildGif(spec);
  MemoryFile input(file);
  std::vector<std::string> shown;
  ForEachGifFrame(input, [&](const Bitmap& screen) {
    std::string row;
    for (uint32_t pixel : screen.argb) {
      row += (pixel >> 24) == 0 ? ' ' : pixel == 0xFF000000 ? '#' : pixel == 0xFFFFFFFF ? '.' : pixel == 0xFF00FF00 ? 'g' : '?';
    }
    shown.push_back(row);
  });
  return shown;
}

TEST(GifAnimation, EachFrameIsShownOverWhatTheFramesBeforeItLeft) {
  GifSpec spec;
  spec.width = 4;
  spec.globalTable = kTable;
  spec.frames = {
      Frame(0, 0, 4, 1, {0, 0, 0, 0}),                         // no graphic control: stays
      WithDisposal(Frame(1, 0, 2, 1, {1, 3}), 2, 3),           // then restored to the background
      WithDisposal(Frame(0, 0, 1, 1, {2}), 3),                 // then restored to what was before
      WithDisposal(Frame(3, 0, 1, 1, {1}), 1),                 // stays
      WithDisposal(Frame(2, 0, 4, 1, {2, 2, 2, 2}), 1),        // beyond the screen on the right
  };
  EXPECT_EQ(Shown(spec), (std::vector<std::string>{"####", "#.##", "g  #", "#  .", "# gg"}));
}

TEST(GifAnimation, AFrameHasItsOwnColourTableAndInterlacing) {
  GifSpec spec;
  spec.width = 1;
  spec.height = 4;
  spec.globalTable = kTable;
  GifFrameSpec interlaced = Frame(0, 0, 1, 4, {0, 1, 1, 0});  // rows 0, 2, 1, 3 as stored: white, black, black, white
  interlaced.interlaced = true;
  interlaced.localTable = {0xFFFFFF, 0x000000};
  spec.frames = {Frame(0, 0, 1, 4, {2, 2, 2, 2}), interlaced};
  EXPECT_EQ(Shown(spec), (std::vector<std::string>{"gggg", ".##."}));
}

TEST(GifAnimation, DamageInALaterFrameNamesTheFrame) {
  GifSpec spec;
  spec.width = 2;
  spec.frames = {Frame(0, 0, 2, 1, {0, 1}), Frame(0, 0, 2, 1, {1, 0}), Frame(0, 0, 0, 1, {})};
  try {
    Shown(spec);
    ADD_FAILURE() << "not refused";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "the GIF file is damaged: its frame 3 has no pixels");
  }
}

}  // namespace
}  // namespace brindlewick
