// Where the conversion writes when no output is named: beside the picture, in the form's file.

#include <gtest/gtest.h>

#include <optional>

#include "convert/conversion.h"

namespace brindlewick {
namespace {

TEST(GroupConversion, AGroupFileWhenThereIsMoreThanOneStringToAPicture) {
  struct Case {
    std::optional<TileSize> tile;
    MaskLayout mask;
    int grayLevels;
    const char* file;
  };
  for (const Case& c : {Case{TileSize{8, 8}, MaskLayout::kNone, 0, "a/s.86g"}, Case{{}, MaskLayout::kSeparate, 0, "a/s.86g"},
                        Case{{}, MaskLayout::kNone, 3, "a/s.86g"}, Case{{}, MaskLayout::kInterleaved, 0, "a/s.86s"},
                        Case{TileSize{8, 8}, MaskLayout::kInterleaved, 0, "a/s.86g"}}) {
    SCOPED_TRACE(c.file);
    GroupRequest r;
    r.tile = c.tile;
    r.form.mask = c.mask;
    r.form.grayLevels = c.grayLevels;
    ConversionRequest request = BesideThePicture("a/s.bmp");
    request.pieces = r;
    EXPECT_EQ(OutputPathFor(request), c.file);
  }
}

}  // namespace
}  // namespace brindlewick
