// The frames of an animation composed as a viewer shows them, for each kind of disposal.

#include "convert/decode/frame_composer.h"

#include <gtest/gtest.h>

#include "tests/support/bitmap_art.h"

namespace brindlewick {
namespace {

using test::ArtColour;

// A frame at (left, 0) on a one-row screen, drawn as art: '#' black, '.' white, ' ' transparent.
AnimationFrame Frame(int64_t left, const std::string& art, FrameDisposal disposal) {
  AnimationFrame frame;
  frame.left = left;
  frame.width = static_cast<int64_t>(art.size());
  frame.height = 1;
  for (char c : art) frame.argb.push_back(ArtColour(c));
  frame.disposal = disposal;
  return frame;
}

// The screen's one row drawn back as art; any fully transparent pixel is ' '.
std::string AsArt(const Bitmap& screen) {
  std::string art;
  for (uint32_t pixel : screen.argb) art += (pixel >> 24) == 0 ? ' ' : pixel == ArtColour('#') ? '#' : pixel == ArtColour('.') ? '.' : '?';
  return art;
}

TEST(FrameComposer, EachFrameIsDrawnOverWhatTheLastOneLeft) {
  using enum FrameDisposal;
  struct Case {
    const char* what;
    std::vector<AnimationFrame> frames;
    std::vector<std::string> shown;
  };
  for (const Case& c : {
           Case{"kept frames pile up; transparent pixels show what is below",
                {Frame(0, "####", kKeep), Frame(1, ". ", kKeep), Frame(3, ".", kKeep)},
                {"####", "#.##", "#.#."}},
           Case{"a frame restored to the background leaves its rectangle transparent",
                {Frame(0, "####", kKeep), Frame(1, "..", kRestoreBackground), Frame(0, " ", kKeep)},
                {"####", "#..#", "#  #"}},
           Case{"a frame restored to the previous screen is gone before the next",
                {Frame(0, "#.#.", kKeep), Frame(0, "....", kRestorePrevious), Frame(3, "#", kKeep)},
                {"#.#.", "....", "#.##"}},
           Case{"the part of a frame beyond the screen is not drawn",
                {Frame(2, "####", kRestoreBackground), Frame(-1, "..", kKeep)},
                {"  ##", ".   "}},
       }) {
    SCOPED_TRACE(c.what);
    FrameComposer composer(4, 1);
    ASSERT_EQ(c.frames.size(), c.shown.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(AsArt(composer.Show(c.frames[i])), c.shown[i]);
    }
  }
}

}  // namespace
}  // namespace brindlewick
