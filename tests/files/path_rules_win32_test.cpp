// Windows paths: "\", "/" and the drive colon end a folder name, and in a code page with
// two-byte characters a character whose second byte is 0x5C (the code of "\") is one unit.

#include "convert/files/path_rules.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>

#include "convert/calc/calc_file.h"
#include "convert/calc/calc_file_reader.h"
#include "convert/conversion.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/temp_dir.h"

namespace brindlewick {
namespace {

struct PathCase {
  const char* path;
  const char* fileNamePart;
  const char* spriteFile;
  const char* variableName;  // as its length byte gives it: at most 8 bytes
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.path; }

void ExpectPathRules(const PathCase& c) {
  EXPECT_EQ(FileNamePart(c.path), c.fileNamePart);
  const std::string spriteFile = SpriteFileName(c.path);
  EXPECT_EQ(spriteFile, c.spriteFile);
  const VariableName name = VariableNameField(spriteFile);
  EXPECT_EQ(std::string(name.field.begin(), name.field.begin() + name.length), c.variableName);
}

class WindowsPaths : public testing::TestWithParam<PathCase> {};

TEST_P(WindowsPaths, NameAndOutputFollowTheLastDelimiter) { ExpectPathRules(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    PathRules, WindowsPaths,
    testing::Values(PathCase{"C:\\art\\ship.bmp", "ship.bmp", "C:\\art\\ship.86s", "ship"},
                    PathCase{"C:\\art\\ship", "ship", "C:\\art\\ship.86s", "ship"},
                    PathCase{"C:\\art.d\\ship", "ship", "C:\\art.d\\ship.86s", "ship"},
                    PathCase{"C:\\art\\big.ship.86s", "big.ship.86s", "C:\\art\\big.ship.86s", "big.ship"},
                    PathCase{"C:ship.bmp", "ship.bmp", "C:ship.86s", "ship"},  // the drive's current folder
                    PathCase{"D:.bmp", ".bmp", "D:.86s", ""},
                    PathCase{"C:/art\\sub/ship.bmp", "ship.bmp", "C:/art\\sub/ship.86s", "ship"},
                    PathCase{"\\\\server\\share.d\\pic", "pic", "\\\\server\\share.d\\pic.86s", "pic"}));

// Shift-JIS (code page 932): 0x95 0x5C is one character, as is 0x83 0x5C.
#define SKIP_WITHOUT_CODE_PAGE_932() \
  if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932 (under Wine: LC_ALL=ja_JP.UTF-8)"

TEST(PathRules, TwoByteCharactersEndingIn5CAreNotDelimiters) {
  SKIP_WITHOUT_CODE_PAGE_932();
  for (const PathCase& c : {
           PathCase{"C:\\art\\\x95\x5C.bmp", "\x95\x5C.bmp", "C:\\art\\\x95\x5C.86s", "\x95\x5C"},
           PathCase{"C:\\art\\a.\x95\x5C", "a.\x95\x5C", "C:\\art\\a.86s", "a"},  // the last "." is in the name
           PathCase{"C:\\\x95\x5C\\\x83\x5C.d\\x", "x", "C:\\\x95\x5C\\\x83\x5C.d\\x.86s", "x"},
           // Lengths count bytes: the cut to 8 splits the fifth character.
           PathCase{"C:\\a\x83\x5C\x83\x5C\x83\x5C\x83\x5C.bmp", "a\x83\x5C\x83\x5C\x83\x5C\x83\x5C.bmp",
                    "C:\\a\x83\x5C\x83\x5C\x83\x5C\x83\x5C.86s", "a\x83\x5C\x83\x5C\x83\x5C\x83"},
       }) {
    SCOPED_TRACE(c.path);
    ExpectPathRules(c);
  }
}

TEST(PathRules, PictureWithATwoByteNameConvertsBesideItself) {
  SKIP_WITHOUT_CODE_PAGE_932();
  test::TempDir dir;
  const std::string picture = dir.path().string() + "\\\x95\x5C.bmp";
  test::WriteBytes(picture, test::Rgb24Bmp(8, 1, [](int x, int) { return x < 4 ? 0u : 0xFFFFFFu; }));
  ASSERT_EQ(ConvertBitmapFile(picture), crConverted);
  const StringVarFile written = ReadStringVarFile(test::ReadBytes(dir.path().string() + "\\\x95\x5C.86s"));
  EXPECT_EQ(written.name, "\x95\x5C");
  EXPECT_EQ(written.sprite.rows, std::vector<uint8_t>{0xF0});
}

}  // namespace
}  // namespace brindlewick
