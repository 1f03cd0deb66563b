// On POSIX systems only "/" separates folders: "\" and ":" are ordinary characters of a file
// name there, and the bytes of a UTF-8 character are never taken for a delimiter.

#include "convert/files/path_rules.h"

#include <gtest/gtest.h>

#include "convert/calc/calc_file.h"
#include "convert/conversion.h"

namespace brindlewick {
namespace {

TEST(PathRules, OnlyTheSlashSeparates) {
  struct Case {
    const char* path;
    const char* fileNamePart;
    const char* spriteFile;
  };
  for (const Case& c : {Case{"/art/C:ship.bmp", "C:ship.bmp", "/art/C:ship.86s"},
                        Case{"/art/a\\b.c\\ship", "a\\b.c\\ship", "/art/a\\b.86s"},
                        Case{"\xe8\xa1\xa8/\xe8\xa1\xa8.bmp", "\xe8\xa1\xa8.bmp", "\xe8\xa1\xa8/\xe8\xa1\xa8.86s"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileNamePart(c.path), c.fileNamePart);
    EXPECT_EQ(SpriteFileName(c.path), c.spriteFile);
  }
  EXPECT_EQ(VariableNameField("/art/a\\b.86s").length, 3);
}

}  // namespace
}  // namespace brindlewick
