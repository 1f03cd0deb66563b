// What the file layer does on Windows when another program holds a file open, and with the
// read-only attribute.

#include "convert/files/file_io.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <ostream>

#include "convert/common/convert_error.h"
#include "convert/conversion.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/temp_dir.h"

namespace brindlewick {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A handle held the way another program would hold the file.
class HeldFile {
 public:
  HeldFile(const std::string& path, DWORD shareMode)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() { Release(); }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

std::vector<uint8_t> Picture() { return test::Rgb24Bmp(8, 1, [](int x, int) { return x % 2 ? 0u : 0xFFFFFFu; }); }

// Converts dir\pic.bmp, which must fail with `message`.
void ExpectConversionFails(const TempDir& dir, const std::string& message) {
  try {
    ConvertBitmapFile(dir / "pic.bmp");
    ADD_FAILURE() << "converted";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

TEST(FileIo, PictureHeldOpenWithoutSharingCannotBeOpened) {
  TempDir dir;
  WriteBytes(dir / "pic.bmp", Picture());
  const std::vector<uint8_t> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  WriteBytes(dir / "pic.86s", earlier);
  HeldFile other(dir / "pic.bmp", 0);
  ASSERT_TRUE(other.held());

  ExpectConversionFails(dir, "Cannot open file " + (dir / "pic.bmp"));
  EXPECT_EQ(ReadBytes(dir / "pic.86s"), earlier);

  other.Release();
  EXPECT_EQ(ConvertBitmapFile(dir / "pic.bmp"), crConverted);
}

struct BlockedTarget {
  const char* what;
  bool readOnly;  // else held open by another program, which shares reading and writing but not
                  // deleting, as most programs do
};

void PrintTo(const BlockedTarget& c, std::ostream* os) { *os << c.what; }

class BlockedTargets : public testing::TestWithParam<BlockedTarget> {};

TEST_P(BlockedTargets, CannotBeReplacedAndStayAsTheyWere) {
  const BlockedTarget& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "pic.bmp", Picture());
  const std::vector<uint8_t> earlier(1101, 0xA5);
  WriteBytes(dir / "pic.86s", earlier);
  if (c.readOnly) {
    ASSERT_TRUE(SetFileAttributesA((dir / "pic.86s").c_str(), FILE_ATTRIBUTE_READONLY));
  }
  std::optional<HeldFile> other;
  if (!c.readOnly) {
    other.emplace(dir / "pic.86s", FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(other->held());
  }

  ExpectConversionFails(dir, "Cannot create file " + (dir / "pic.86s"));
  EXPECT_EQ(ReadBytes(dir / "pic.86s"), earlier);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"pic.86s", "pic.bmp"})) << "the temporary file is removed";
  other.reset();
  SetFileAttributesA((dir / "pic.86s").c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

INSTANTIATE_TEST_SUITE_P(FileIo, BlockedTargets,
                         testing::Values(BlockedTarget{"read_only", true}, BlockedTarget{"held_open", false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace brindlewick
