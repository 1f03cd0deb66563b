// The open dialog's result turned into full paths, and the file offered next time.

#include <gtest/gtest.h>

#include "ui/dialog_choice.h"

namespace brindlewick::test {
namespace {

using Paths = std::vector<std::string>;
using namespace std::string_literals;

TEST(DialogChoice, ResultsBecomeFullPaths) {
  const std::pair<std::string, Paths> cases[] = {
      {""s, {}},
      {"\0"s, {}},
      {"C:\\art\\ship.bmp\0\0"s, {"C:\\art\\ship.bmp"}},
      {"C:\\art\\ship.bmp"s, {"C:\\art\\ship.bmp"}},  // without its closing NUL
      {"C:\\art\0b.bmp\0a.bmp\0\0"s, {"C:\\art\\b.bmp", "C:\\art\\a.bmp"}},
      {"C:\\art\0b.bmp\0a.bmp"s, {"C:\\art\\b.bmp", "C:\\art\\a.bmp"}},
      {"C:\\art\0b.bmp\0\0junk\0"s, {"C:\\art\\b.bmp"}},  // nothing after the double NUL counts
  };
  for (const auto& [result, paths] : cases) EXPECT_EQ(PathsOfDialogResult(result), paths);
}

#ifdef _WIN32
TEST(DialogChoice, RootFolderKeepsItsOneBackslash) {
  EXPECT_EQ(PathsOfDialogResult("C:\\\0a.bmp\0b.bmp\0\0"s), Paths({"C:\\a.bmp", "C:\\b.bmp"}));
}
#endif

TEST(DialogChoice, OffersTheFirstFileOfTheLastChoice) {
  DialogChoiceMemory memory;
  EXPECT_EQ(memory.InitialFile(), "");
  memory.Remember({"C:\\art\\b.bmp", "C:\\art\\a.bmp"});
  memory.Remember({});  // cancelled
  EXPECT_EQ(memory.InitialFile(), "C:\\art\\b.bmp");
}

}  // namespace
}  // namespace brindlewick::test
