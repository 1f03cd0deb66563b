#include "convert/variable_names.h"

#include <gtest/gtest.h>

#include <set>

#include "convert/convert_error.h"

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
           Case{".bmp", 1, false, 1, 0, "m", "spritem"},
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

TEST(GroupNames, RefusesNumbersThatLeaveNoRoomForThePictureName) {
  try {
    GroupNames("a.bmp", 10'000'000, true, 1);
    ADD_FAILURE() << "not refused";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "too many sprites to give each a name of 8 characters");
  }
}

}  // namespace
}  // namespace brindlewick
