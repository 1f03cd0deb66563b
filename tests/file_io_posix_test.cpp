// What the file layer does with what only POSIX systems have: symbolic links and permission
// bits.

#include "convert/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "tests/temp_dir.h"

namespace brindlewick {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(FileIo, ReplacesASymbolicLinkItselfNotTheFileItPointsTo) {
  TempDir dir;
  const std::vector<uint8_t> elsewhere = {'k', 'e', 'e', 'p'};
  WriteBytes(dir / "elsewhere", elsewhere);
  std::filesystem::create_symlink(dir / "elsewhere", dir / "out.86s");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling.86s");
  const std::vector<uint8_t> bytes = {1, 2, 3};
  ReplaceFile(dir / "out.86s", bytes);
  ReplaceFile(dir / "dangling.86s", bytes);
  EXPECT_EQ(ReadBytes(dir / "elsewhere"), elsewhere);
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "out.86s"));
  EXPECT_EQ(ReadBytes(dir / "out.86s"), bytes);
  EXPECT_EQ(ReadBytes(dir / "dangling.86s"), bytes);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(FileIo, NewFilesGetOrdinaryPermissions) {
  TempDir dir;
  const mode_t old = umask(022);
  ReplaceFile(dir / "a.86s", std::vector<uint8_t>{1});
  umask(old);
  const auto perms = std::filesystem::status(dir / "a.86s").permissions();
  using P = std::filesystem::perms;
  EXPECT_EQ(perms & P::all, P::owner_read | P::owner_write | P::group_read | P::others_read);
}

}  // namespace
}  // namespace brindlewick
