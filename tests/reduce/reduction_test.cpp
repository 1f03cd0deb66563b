// The reduction options (threshold, dithering, inversion) and the notes the default rule
// leaves for the command line's warnings, checked on the sprites whole BMP files give.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/gif_builder.h"
#include "tests/support/png_builder.h"

namespace brindlewick {
namespace {

using test::Argb32Bmp;
using test::HeaderKind;
using test::OneBitBmp;
using test::Rgb24Bmp;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

uint32_t Grey(uint32_t level) { return level << 16 | level << 8 | level; }

ConvertOutcome Converted(const std::vector<uint8_t>& picture, const ReductionOptions& options = {}) {
  const ConvertOutcome outcome = ConvertBitmapBytes(picture, options);
  EXPECT_EQ(outcome.result, crConverted);
  return outcome;
}

bool IsSet(const TSpriteImage& sprite, int x, int y) {
  return (sprite.rows[static_cast<std::size_t>(y * sprite.bytesPerRow + x / 8)] >> (7 - x % 8) & 1) != 0;
}

// The sprite as text over its whole width, padding included: '#' set, '.' clear.
std::vector<std::string> SpriteText(const TSpriteImage& sprite) {
  std::vector<std::string> text(static_cast<std::size_t>(sprite.height), std::string(static_cast<std::size_t>(sprite.width), '.'));
  for (int y = 0; y < sprite.height; ++y)
    for (int x = 0; x < sprite.width; ++x)
      if (IsSet(sprite, x, y)) text[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
  return text;
}

ReductionOptions Threshold(int n) {
  ReductionOptions options;
  options.threshold = n;
  return options;
}
ReductionOptions Dither(DitherMethod method) {
  ReductionOptions options;
  options.dither = method;
  return options;
}
ReductionOptions Inverted(ReductionOptions options = {}) {
  options.invert = true;
  return options;
}

struct ThresholdCase {
  const char* name;
  uint32_t argb;
  int threshold;
  bool set;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class ThresholdEdges : public testing::TestWithParam<ThresholdCase> {};

// A pixel is set when the luminance it shows over white, 0.299 R + 0.587 G + 0.114 B, is below
// the threshold: each case sits on one side of a boundary.
TEST_P(ThresholdEdges, SetBelowTheLuminanceOverWhite) {
  const ThresholdCase c = GetParam();
  // The second pixel, opaque white, keeps the alpha channel in use; it is clear under any N.
  const auto picture = Argb32Bmp(2, 1, [&](int x, int) { return x == 0 ? c.argb : 0xFFFFFFFFu; }, HeaderKind::kV5);
  EXPECT_EQ(Converted(picture, Threshold(c.threshold)).sprite.rows, std::vector<uint8_t>{c.set ? uint8_t{0x80} : uint8_t{0}});
}

INSTANTIATE_TEST_SUITE_P(
    Reduction, ThresholdEdges,
    testing::Values(ThresholdCase{"zero sets not even black", 0xFF000000, 0, false},
                    ThresholdCase{"one sets black", 0xFF000000, 1, true},
                    ThresholdCase{"255 sets the lightest grey", 0xFFFEFEFE, 255, true},
                    ThresholdCase{"255 keeps white clear", 0xFFFFFFFF, 255, false},
                    ThresholdCase{"grey 128 at 128", 0xFF808080, 128, false},
                    ThresholdCase{"grey 128 at 129", 0xFF808080, 129, true},
                    ThresholdCase{"red is 76.245 (76)", 0xFFFF0000, 76, false},
                    ThresholdCase{"red is 76.245 (77)", 0xFFFF0000, 77, true},
                    ThresholdCase{"green is 149.685 (149)", 0xFF00FF00, 149, false},
                    ThresholdCase{"green is 149.685 (150)", 0xFF00FF00, 150, true},
                    ThresholdCase{"blue is 29.07 (29)", 0xFF0000FF, 29, false},
                    ThresholdCase{"blue is 29.07 (30)", 0xFF0000FF, 30, true},
                    ThresholdCase{"fully transparent black is white", 0x00000000, 255, false},
                    ThresholdCase{"half transparent black shows 127 (127)", 0x80000000, 127, false},
                    ThresholdCase{"half transparent black shows 127 (128)", 0x80000000, 128, true}));

struct DitherCase {
  DitherMethod method;
  uint32_t grey;
  double tolerance = 0.02;
};

void PrintTo(const DitherCase& c, std::ostream* os) { *os << static_cast<int>(c.method) << " grey " << c.grey; }

class DitheredGrey : public testing::TestWithParam<DitherCase> {};

TEST_P(DitheredGrey, GivesTheMatchingShareOfSetPixels) {
  const DitherCase c = GetParam();
  const TSpriteImage sprite = Converted(Rgb24Bmp(128, 64, [&](int, int) { return Grey(c.grey); }), Dither(c.method)).sprite;
  int set = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) set += IsSet(sprite, x, y);
  const double share = set / (128.0 * 64.0);
  EXPECT_NEAR(share, (255.0 - c.grey) / 255.0, c.tolerance);
}

// Atkinson passes on only 6/8 of the error, which gives more contrast: mid-grey comes out as
// with the others, greys away from it a little darker or lighter than their share (and the
// lightest and darkest ones all white or all black).
INSTANTIATE_TEST_SUITE_P(Reduction, DitheredGrey,
                         testing::Values(DitherCase{DitherMethod::kFloydSteinberg, 32}, DitherCase{DitherMethod::kFloydSteinberg, 128},
                                         DitherCase{DitherMethod::kFloydSteinberg, 224}, DitherCase{DitherMethod::kAtkinson, 96, 0.05},
                                         DitherCase{DitherMethod::kAtkinson, 128}, DitherCase{DitherMethod::kAtkinson, 160, 0.05},
                                         DitherCase{DitherMethod::kOrdered, 32}, DitherCase{DitherMethod::kOrdered, 128},
                                         DitherCase{DitherMethod::kOrdered, 224}));

TEST(Dithering, AtkinsonLeavesTheLightestGreysWhite) {
  // The quarter of the error it drops is what a light grey's few set pixels would be made of.
  const auto lightGrey = Rgb24Bmp(128, 64, [](int, int) { return Grey(224); });
  const TSpriteImage sprite = Converted(lightGrey, Dither(DitherMethod::kAtkinson)).sprite;
  EXPECT_EQ(sprite.rows, std::vector<uint8_t>(sprite.rows.size(), 0));
}

// Error diffusion: pure black and pure white stay as they are and take no error nor pass any
// on, so that a white background stays clean beside grey art and one grey shape does not
// disturb the next. Each row is a grey just either side of the middle (127 is set, 128 clear),
// two pure pixels and the same grey again, which must come out as the first did with no error
// to take. (Ordered dithering leaves pure pixels alone too: OrderedIsTheBayerEightByEightPattern
// covers levels 0 and 255.)
TEST(Dithering, PurePixelsStayAndPassNoErrorOn) {
  for (const DitherMethod method : {DitherMethod::kFloydSteinberg, DitherMethod::kAtkinson}) {
    for (const uint32_t grey : {127u, 128u}) {
      for (const uint32_t pure : {kBlack, kWhite}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(method) << " grey " << grey << " pure " << pure);
        const auto row = Rgb24Bmp(4, 1, [&](int x, int) { return x == 0 || x == 3 ? Grey(grey) : pure; });
        const char g = grey == 127 ? '#' : '.', p = pure == kBlack ? '#' : '.';
        EXPECT_EQ(SpriteText(Converted(row, Dither(method)).sprite)[0].substr(0, 4), (std::string{g, p, p, g}));
      }
    }
  }
}

// The Bayer matrix of order 8, built by its recursive definition: each step puts four copies
// of the smaller matrix, times 4, plus 0, 2, 3 and 1 in its quarters.
int Bayer8(int x, int y) {
  int value = 0;
  for (int bit = 0; bit <= 2; ++bit) {  // the finest quarter is the most significant digit
    const int qx = x >> bit & 1, qy = y >> bit & 1;
    value = value * 4 + (qy == 0 ? (qx == 0 ? 0 : 2) : (qx == 0 ? 3 : 1));
  }
  return value;
}

TEST(Dithering, OrderedIsTheBayerEightByEightPattern) {
  int previousClear = 0;
  for (uint32_t level = 0; level <= 255; ++level) {
    SCOPED_TRACE(level);
    const TSpriteImage sprite = Converted(Rgb24Bmp(16, 16, [&](int, int) { return Grey(level); }), Dither(DitherMethod::kOrdered)).sprite;
    // The clear cells of a tile are those with the lowest Bayer values, as many as the grey
    // level's share of 64, and every tile is the same.
    int clear = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) clear += !IsSet(sprite, x, y);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(IsSet(sprite, x, y), Bayer8(x % 8, y % 8) >= clear) << x << ',' << y;
    EXPECT_NEAR(clear, 64.0 * level / 255.0, 1.0);
    EXPECT_GE(clear, previousClear);
    previousClear = clear;
  }
  EXPECT_EQ(previousClear, 64);
}

struct RuleCase {
  const char* name;
  std::vector<uint8_t> picture;
  ReductionOptions options;
  std::string row;  // every row of the sprite, padding included
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class ReductionRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ReductionRule, GivesTheSprite) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(SpriteText(Converted(c.picture, c.options).sprite), std::vector<std::string>(2, c.row));
}

// Ten pixels wide, so that six padding bits follow each row: whatever the rule, they stay clear.
// The left half is black (for the 1-bit pictures: index 0) and the right half white (index 1).
const auto kHalves = Rgb24Bmp(10, 2, [](int x, int) { return x < 5 ? kBlack : kWhite; });
const auto kHalvesOneBit = [](std::vector<uint32_t> palette) {
  return OneBitBmp(10, 2, std::move(palette), [](int x, int) { return x < 5 ? 0u : 1u; });
};

INSTANTIATE_TEST_SUITE_P(
    Reduction, ReductionRule,
    testing::Values(
        RuleCase{"default", kHalves, {}, "#####..........."},
        RuleCase{"invert", kHalves, Inverted(), ".....#####......"},
        RuleCase{"invert with a threshold", kHalves, Inverted(Threshold(128)), ".....#####......"},
        RuleCase{"invert with dithering", kHalves, Inverted(Dither(DitherMethod::kFloydSteinberg)), ".....#####......"},
        RuleCase{"invert a grey by its threshold", Rgb24Bmp(10, 2, [](int x, int) { return x < 5 ? Grey(100) : Grey(200); }),
                 Inverted(Threshold(150)), ".....#####......"},
        // A 1-bit picture whose table lists white first: the index rule sets its white pixels;
        // every option goes by the colours instead.
        RuleCase{"1-bit, white first: index rule", kHalvesOneBit({kWhite, kBlack}), {}, "#####..........."},
        RuleCase{"1-bit, white first: threshold", kHalvesOneBit({kWhite, kBlack}), Threshold(128), ".....#####......"},
        RuleCase{"1-bit, white first: dithering", kHalvesOneBit({kWhite, kBlack}), Dither(DitherMethod::kAtkinson), ".....#####......"},
        RuleCase{"1-bit, white first: ordered", kHalvesOneBit({kWhite, kBlack}), Dither(DitherMethod::kOrdered), ".....#####......"},
        RuleCase{"1-bit, white first: invert", kHalvesOneBit({kWhite, kBlack}), Inverted(), "#####..........."},
        RuleCase{"1-bit, black first: invert", kHalvesOneBit({kBlack, kWhite}), Inverted(), ".....#####......"},
        RuleCase{"1-bit, two greys: threshold", kHalvesOneBit({Grey(100), Grey(200)}), Threshold(150), "#####..........."},
        RuleCase{"1-bit, two greys: threshold above both", kHalvesOneBit({Grey(100), Grey(200)}), Threshold(201), "##########......"}));

// The one-bit notes' pictures (kColumn below) are 4 x 3.
constexpr uint64_t kColumnPixels = 12;

// Each channel at the lowest value that, with the other two at 255, still shows 240, and one
// below it, each alone on white, since pictures with no such pixel take a shorter way.
TEST(DefaultRuleNotes, NearWhiteReachesDownToEachChannelsEdge) {
  for (const auto& [colour, nearWhite] : {std::pair{0xFFFF7Cu, 1u}, std::pair{0xFFFF7Bu, 0u}, std::pair{0xCDFFFFu, 1u},
                                          std::pair{0xCCFFFFu, 0u}, std::pair{0xFFE6FFu, 1u}, std::pair{0xFFE5FFu, 0u}}) {
    SCOPED_TRACE(testing::Message() << std::hex << colour);
    EXPECT_EQ(Converted(Rgb24Bmp(3, 1, [&](int x, int) { return x == 1 ? colour : kWhite; })).notes.nearWhiteSet, nearWhite);
  }
}

struct NotesCase {
  const char* name;
  std::vector<uint8_t> picture;
  uint64_t nearWhiteSet;
  uint64_t lighterFirstColourSet;
  int separatingThreshold;
};

void PrintTo(const NotesCase& c, std::ostream* os) { *os << c.name; }

class DefaultRuleNoted : public testing::TestWithParam<NotesCase> {};

TEST_P(DefaultRuleNoted, CountsWhatTheArtistMayNotExpect) {
  const NotesCase& c = GetParam();
  const DefaultRuleNotes notes = Converted(c.picture).notes;
  EXPECT_EQ(notes.nearWhiteSet, c.nearWhiteSet);
  EXPECT_EQ(notes.lighterFirstColourSet, c.lighterFirstColourSet);
  if (c.lighterFirstColourSet > 0) {
    EXPECT_EQ(notes.separatingThreshold, c.separatingThreshold);
  }
}

// With any option given, the default rule did not run and there is nothing to note.
TEST_P(DefaultRuleNoted, NothingWithAnOption) {
  const DefaultRuleNotes notes = Converted(GetParam().picture, Threshold(128)).notes;
  EXPECT_EQ(notes.nearWhiteSet, 0u);
  EXPECT_EQ(notes.lighterFirstColourSet, 0u);
}

// The option a warning names does what it says: --threshold=N clears exactly the noted
// near-white pixels, or sets exactly the pixels the index rule left clear.
TEST_P(DefaultRuleNoted, TheSuggestedThresholdMendsIt) {
  const NotesCase& c = GetParam();
  if (c.nearWhiteSet == 0 && c.lighterFirstColourSet == 0) return;  // nothing to mend
  const ConvertOutcome byDefault = Converted(c.picture);
  const int threshold = c.nearWhiteSet > 0 ? 240 : c.separatingThreshold;
  const TSpriteImage mended = Converted(c.picture, Threshold(threshold)).sprite;
  const TSpriteImage& sprite = byDefault.sprite;
  uint64_t changed = 0;
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      const bool was = IsSet(sprite, x, y), now = IsSet(mended, x, y);
      if (c.nearWhiteSet > 0) {
        EXPECT_TRUE(!now || was) << "newly set at " << x << ',' << y;
      }
      changed += was != now;
    }
  }
  // Near-white: those pixels cleared. One-bit: every pixel of the picture swapped.
  EXPECT_EQ(changed, c.nearWhiteSet > 0 ? c.nearWhiteSet : kColumnPixels);
}

// Six pixels of luminance 255, 240, 239, 254, 0 and 128, then the same again.
const auto kNearWhites = Rgb24Bmp(6, 2, [](int x, int) {
  constexpr uint32_t kColours[] = {kWhite, 0xF0F0F0, 0xEFEFEF, 0xFEFEFE, kBlack, 0x808080};
  return kColours[x];
});
// Black at alpha 0 (white), 15 (shows 240), 16 (shows 239); white at 0x80, which shows white.
const auto kTranslucent = Argb32Bmp(4, 1, [](int x, int) {
  constexpr uint32_t kColours[] = {0x00000000, 0x0F000000, 0x10000000, 0x80FFFFFF};
  return kColours[x];
}, HeaderKind::kV5);
// Index 0 on the 3 pixels of the left column, index 1 on the other 9.
const auto kColumn = [](std::vector<uint32_t> palette) {
  return OneBitBmp(4, 3, std::move(palette), [](int x, int) { return x == 0 ? 0u : 1u; });
};

INSTANTIATE_TEST_SUITE_P(
    Reduction, DefaultRuleNoted,
    testing::Values(NotesCase{"near-white opaque", kNearWhites, 4, 0, 0}, NotesCase{"near-white translucent", kTranslucent, 1, 0, 0},
                    NotesCase{"black and white", kHalves, 0, 0, 0},
                    NotesCase{"1-bit, white first", kColumn({kWhite, kBlack}), 0, 3, 128},
                    NotesCase{"1-bit, black first", kColumn({kBlack, kWhite}), 0, 0, 0},
                    NotesCase{"1-bit, light grey first", kColumn({Grey(200), Grey(100)}), 0, 3, 150},
                    NotesCase{"1-bit, one level apart", kColumn({Grey(200), Grey(199)}), 0, 3, 200},
                    // 199.299 and 199: no whole threshold tells them apart, so nothing is said.
                    NotesCase{"1-bit, within one level", kColumn({0xC8C7C7, Grey(199)}), 0, 0, 0},
                    // Near-white pixels in a 1-bit picture keep their index rule: not noted.
                    NotesCase{"1-bit, near-white second", kColumn({kBlack, 0xFAFAFA}), 0, 0, 0}));

struct OtherFormatCase {
  const char* name;
  std::vector<uint8_t> picture;
  ReductionOptions options;
  std::string row;
  uint64_t nearWhiteSet;  // with the default options
};

void PrintTo(const OtherFormatCase& c, std::ostream* os) { *os << c.name; }

class OtherFormats : public testing::TestWithParam<OtherFormatCase> {};

// PNG and GIF pictures take the same options and warnings, and always go by the colour a
// viewer shows: the one-bit index rule and its warning are BMP's alone.
TEST_P(OtherFormats, GoByTheColourShown) {
  const OtherFormatCase& c = GetParam();
  const ConvertOutcome outcome = ConvertPictureBytes(c.picture, c.options);
  ASSERT_EQ(outcome.result, crConverted);
  EXPECT_EQ(SpriteText(outcome.sprite), std::vector<std::string>{c.row});
  EXPECT_EQ(outcome.notes.lighterFirstColourSet, 0u);
  EXPECT_EQ(ConvertPictureBytes(c.picture).notes.nearWhiteSet, c.nearWhiteSet);
}

// Eight pixels: indices 0 (white) on the left half, 1 (black) on the right.
const auto kOneBitPng = test::BuildPng(test::Png(8, 1, 1, 3, {{0x0F}}, {255, 255, 255, 0, 0, 0}));
// Greys 0, 250, 250, 255, 128, then white.
const auto kGreyPng = test::BuildPng(test::Png(8, 1, 8, 0, {{0, 250, 250, 255, 128, 255, 255, 255}}));
// Black at alpha 128 (showing 127 over white), then opaque white.
const auto kTranslucentPng = test::BuildPng(test::Png(2, 1, 8, 6, {{0, 0, 0, 128, 255, 255, 255, 255}}));
// Black, two near-whites, white, two pixels of the transparent index (green), white.
const auto kGif = [] {
  test::GifSpec spec;
  spec.width = 8;
  spec.globalTable = {0x000000, 0xFAFAFA, 0xFFFFFF, 0x00FF00};
  spec.frames = {test::Frame(0, 0, 8, 1, {0, 1, 1, 2, 3, 3, 2, 2})};
  spec.frames[0].transparentIndex = 3;
  return test::BuildGif(spec);
}();

INSTANTIATE_TEST_SUITE_P(
    Reduction, OtherFormats,
    testing::Values(OtherFormatCase{"one-bit PNG, white first", kOneBitPng, {}, "....####", 0},
                    OtherFormatCase{"one-bit PNG inverted", kOneBitPng, Inverted(), "####....", 0},
                    OtherFormatCase{"grey PNG", kGreyPng, {}, "###.#...", 2},
                    OtherFormatCase{"grey PNG, threshold 240", kGreyPng, Threshold(240), "#...#...", 2},
                    OtherFormatCase{"grey PNG, threshold 251", kGreyPng, Threshold(251), "###.#...", 2},
                    OtherFormatCase{"translucent PNG", kTranslucentPng, {}, "#.......", 0},
                    OtherFormatCase{"translucent PNG, threshold 127", kTranslucentPng, Threshold(127), "........", 0},
                    OtherFormatCase{"translucent PNG, threshold 128", kTranslucentPng, Threshold(128), "#.......", 0},
                    OtherFormatCase{"GIF", kGif, {}, "###.....", 2},
                    OtherFormatCase{"GIF, threshold 240", kGif, Threshold(240), "#.......", 2},
                    OtherFormatCase{"GIF inverted", kGif, Inverted(), "...#####", 2}));

}  // namespace
}  // namespace brindlewick
