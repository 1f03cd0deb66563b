// One picture as its string variables: the sprite, its mask (apart or interleaved), the grey
// planes.

#include "convert/groups/sprite_strings.h"

#include <gtest/gtest.h>

#include "convert/reduce/gray_planes.h"
#include "tests/support/bitmap_art.h"

namespace brindlewick {
namespace {

using test::Art;
using test::kKey;
using Bytes = std::vector<uint8_t>;

// A 10-pixel-wide picture, so that each row has 6 bits of padding in its second byte.
const Bitmap kMasked = Art({
    "##  ..kk#.",
    "# k#     #",
});

struct Expected {
  std::string suffix;
  Bytes data;
};

void ExpectStrings(const PictureStrings& got, const std::vector<Expected>& expected) {
  ASSERT_EQ(got.strings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got.strings[i].suffix, expected[i].suffix);
    EXPECT_EQ(got.strings[i].data, expected[i].data);
  }
}

TEST(SpriteStrings, MaskIsSetWhereTransparentAndBeyondTheWidthAndClearsTheSprite) {
  SpriteForm form;
  form.mask = MaskLayout::kSeparate;
  form.key = kKey;
  // Sprite: the black pixels only; the key colour, though not white, is transparent.
  //   row 0: 11000000 10  row 1: 10010000 01
  // Mask: transparent pixels (alpha 0 and the key colour) and the 6 padding bits.
  //   row 0: 00110011 00111111  row 1: 01101111 10111111
  ExpectStrings(StringsOf(kMasked, form), {
                                              {"", {6, 0, 16, 2, 0xC0, 0x80, 0x90, 0x40}},
                                              {"m", {6, 0, 16, 2, 0x33, 0x3F, 0x6F, 0xBF}},
                                          });
}

TEST(SpriteStrings, WithoutAKeyTheKeyColourIsOpaque) {
  SpriteForm form;
  form.mask = MaskLayout::kSeparate;
  ExpectStrings(StringsOf(kMasked, form), {
                                              {"", {6, 0, 16, 2, 0xC3, 0x80, 0xB0, 0x40}},
                                              {"m", {6, 0, 16, 2, 0x30, 0x3F, 0x4F, 0xBF}},
                                          });
}

TEST(SpriteStrings, InterleavedMaskAlternatesSpriteAndMaskBytesInOneString) {
  SpriteForm form;
  form.mask = MaskLayout::kInterleaved;
  form.key = kKey;
  ExpectStrings(StringsOf(kMasked, form), {{"", {10, 0, 16, 2, 0xC0, 0x33, 0x80, 0x3F, 0x90, 0x6F, 0x40, 0xBF}}});
}

TEST(SpriteStrings, AKeyWithoutAMaskClearsTheKeyColourInTheSprite) {
  SpriteForm form;
  form.key = kKey;
  ExpectStrings(StringsOf(kMasked, form), {{"", {6, 0, 16, 2, 0xC0, 0x80, 0x90, 0x40}}});
}

TEST(SpriteStrings, GrayPlanesDarkFirstThenLight) {
  // Black sets both planes, dark grey the dark one, light grey the light one, white and
  // transparent neither; three levels put every grey in the dark plane.
  const Bitmap picture = Art({"#+-. #+-"});
  struct Case {
    int levels;
    uint8_t dark, light;
  };
  for (const Case& c : {Case{4, 0xC6, 0xA5}, Case{3, 0xE7, 0x84}}) {
    SCOPED_TRACE(c.levels);
    SpriteForm form;
    form.grayLevels = c.levels;
    ExpectStrings(StringsOf(picture, form), {{"d", {3, 0, 8, 1, c.dark}}, {"l", {3, 0, 8, 1, c.light}}});
  }
}

TEST(SpriteStrings, GrayWithAMaskAddsTheMaskAfterThePlanes) {
  SpriteForm form;
  form.grayLevels = 4;
  form.mask = MaskLayout::kSeparate;
  form.key = kKey;
  ExpectStrings(StringsOf(Art({"#k+ -."}), form), {
                                                      {"d", {3, 0, 8, 1, 0xA0}},
                                                      {"l", {3, 0, 8, 1, 0x88}},
                                                      {"m", {3, 0, 8, 1, 0x53}},
                                                  });
}

TEST(SpriteStrings, ShadeIsTheNearestLevelByLuminance) {
  struct Case {
    uint32_t rgb;
    int levels;
    Shade shade;
  };
  for (const Case& c : {
           // Greys either side of each midpoint between levels.
           Case{0x2A2A2A, 4, Shade::kBlack}, Case{0x2B2B2B, 4, Shade::kDarkGrey},
           Case{0x7F7F7F, 4, Shade::kDarkGrey}, Case{0x808080, 4, Shade::kLightGrey},
           Case{0xD4D4D4, 4, Shade::kLightGrey}, Case{0xD5D5D5, 4, Shade::kWhite},
           Case{0x3F3F3F, 3, Shade::kBlack}, Case{0x404040, 3, Shade::kDarkGrey},  // 64: midway, the lighter
           Case{0xBFBFBF, 3, Shade::kDarkGrey}, Case{0xC0C0C0, 3, Shade::kWhite},
           // The weights of red, green and blue: 76, 150 and 29.
           Case{0xFF0000, 4, Shade::kDarkGrey}, Case{0x00FF00, 4, Shade::kLightGrey},
           Case{0x0000FF, 4, Shade::kBlack},
       }) {
    SCOPED_TRACE(testing::Message() << std::hex << c.rgb << " in " << c.levels);
    EXPECT_EQ(ShadeOf(0xFF000000 | c.rgb, c.levels, {}), c.shade);
  }
}

TEST(SpriteStrings, BlankWhenNothingIsSet) {
  struct Case {
    const char* row;
    int grayLevels;
    bool blank;
  };
  for (const Case& c : {Case{". k.", 0, true}, Case{"...#", 0, false}, Case{". -.", 0, false}, Case{". .-", 4, false},
                        Case{"....", 4, true}}) {
    SCOPED_TRACE(c.row);
    SpriteForm form;
    form.grayLevels = c.grayLevels;
    form.key = kKey;
    EXPECT_EQ(StringsOf(Art({c.row}), form).blank, c.blank);
  }
}

}  // namespace
}  // namespace brindlewick
