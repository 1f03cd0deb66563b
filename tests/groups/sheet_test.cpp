#include "convert/groups/sheet.h"

#include <gtest/gtest.h>

#include "convert/decode/bmp_reader.h"
#include "convert/common/convert_error.h"
#include "convert/groups/sprite_strings.h"
#include "tests/support/bitmap_art.h"
#include "tests/support/bmp_builder.h"

namespace brindlewick {
namespace {

using test::Art;

TEST(Sheet, CutsTilesLeftToRightThenTopToBottom) {
  const Bitmap sheet = Art({
      "#...+...-...",
      "....+...-...",
      "..#.....k...",
      "...#........",
  });
  const TileSize tile{4, 2};
  ASSERT_EQ(CountTiles(sheet, tile), 6u);
  const std::vector<std::vector<std::string>> expected = {
      {"#...", "...."}, {"+...", "+..."}, {"-...", "-..."}, {"..#.", "...#"}, {"....", "...."}, {"k...", "...."},
  };
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(n);
    const Bitmap t = CutTile(sheet, tile, n);
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.height, 2);
    EXPECT_EQ(t.argb, Art(expected[n]).argb);
  }
}

TEST(Sheet, RefusesASheetThatIsNotAWholeNumberOfTiles) {
  struct Case {
    int sheetWidth, sheetHeight;
    TileSize tile;
    const char* message;
  };
  for (const Case& c : {Case{17, 16, {8, 8}, "the picture is 17 x 16 pixels, not a whole number of 8 x 8 tiles"},
                        Case{16, 12, {8, 8}, "the picture is 16 x 12 pixels, not a whole number of 8 x 8 tiles"},
                        Case{4, 4, {8, 8}, "the picture is 4 x 4 pixels, not a whole number of 8 x 8 tiles"}}) {
    SCOPED_TRACE(c.message);
    Bitmap sheet;
    sheet.width = c.sheetWidth;
    sheet.height = c.sheetHeight;
    sheet.argb.assign(static_cast<std::size_t>(c.sheetWidth * c.sheetHeight), 0xFFFFFFFF);
    try {
      CountTiles(sheet, c.tile);
      ADD_FAILURE() << "not refused";
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(Sheet, TilesOfAOneBitSheetReduceByItsColourTable) {
  // White first in the colour table: index 0 pixels are the set ones, whatever their colour.
  const Bitmap sheet =
      ReadBmp(test::OneBitBmp(16, 1, {0xFFFFFF, 0x000000}, [](int x, int) { return x == 1 || x == 9 || x == 10 ? 0u : 1u; }));
  EXPECT_EQ(MonochromeSprite(CutTile(sheet, {8, 1}, 0)).rows, std::vector<uint8_t>{0x40});
  EXPECT_EQ(MonochromeSprite(CutTile(sheet, {8, 1}, 1)).rows, std::vector<uint8_t>{0x60});
}

}  // namespace
}  // namespace brindlewick
