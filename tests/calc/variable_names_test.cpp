#include "convert/calc/variable_names.h"

#include <gtest/gtest.h>

#include <set>

#include "convert/common/convert_error.h"

namespace brindlewick {
namespace {

TEST(GroupNames, PictureNameCutToLeaveRoomForNumberAndLetter) {
  struct Case {
    const char* path;
    std::size_t count;
    bool numbered;
    std::size_t longestSuffix;
    std::size_t picture;
    const char* suffix;
    const char* name;
  };
  for (const Case& c : {
           Case{"sheet.bmp", 15, true, 0, 0, "", "sheet00"},
           Case{"sheet.bmp", 15, true, 0, 14, "", "sheet14"},
           Case{"walk.gif", 10, true, 0, 9, "", "walk9"},
           Case{"walk.gif", 11, true, 0, 9, "", "walk09"},
           Case{"art/longername.bmp", 15, true, 0, 3, "", "longer03"},
           Case{"longername.bmp", 15, true, 1, 3, "m", "longe03m"},
           Case{"frames.gif", 1000, true, 0, 7, "", "frame007"},
           Case{"ship.bmp", 1, false, 1, 0, "", "ship"},
           Case{"ship.bmp", 1, false, 1, 0, "m", "shipm"},
           Case{"EXACTLY8.bmp", 1, false, 1, 0, "l", "EXACTLYl"},
           Case{"EXACTLY8.bmp", 1, false, 0, 0, "", "EXACTLY8"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GroupNames(c.path, c.count, c.numbered, c.longestSuffix).Name(c.picture, c.suffix), c.name);
  }
}

TEST(GroupNames, EveryNameOfALargeGroupIsShortAndDistinct) {
  const GroupNames names("a-rather-long-name.bmp", 3000, true, 1);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < 3000; ++i) {
    for (const char* suffix : {"", "m"}) {
      const std::string name = names.Name(i, suffix);
      EXPECT_GE(name.size(), 1u);
      EXPECT_LE(name.size(), 8u);
      EXPECT_TRUE(seen.insert(name).second) << name;
    }
  }
}

TEST(GroupNames, RefusesANamelessPictureAndNumbersThatLeaveNoRoomForItsName) {
  struct Case {
    const char* path;
    std::size_t count;
    const char* message;
  };
  for (const Case& c : {Case{"a.bmp", 10'000'000, "too many sprites to give each a name of 8 characters"},
                        Case{"dir/.bmp", 2, "The picture's file name has nothing before its extension to name the sprite"}}) {
    SCOPED_TRACE(c.path);
    try {
      GroupNames(c.path, c.count, true, 1);
      ADD_FAILURE() << "not refused";
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace brindlewick
