#include "convert/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "convert/calc_file.h"
#include "convert/convert_error.h"
#include "convert/sprite.h"
#include "tests/bmp_builder.h"
#include "tests/temp_dir.h"

namespace brindlewick {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A file system whose steps fail on demand, the way a full disk or a refused create would.
class FailingFileSystem : public FileSystem {
 public:
  enum class Fault { kNone, kCreate, kWriteAtOnce, kWritePartWay, kClose, kRename };
  explicit FailingFileSystem(Fault fault) : fault_(fault) {}

  int CreateTempFile(const std::string& directory, std::string& tempPath) override {
    if (fault_ == Fault::kCreate) return Fail(EACCES);
    return FileSystem::CreateTempFile(directory, tempPath);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (fault_ == Fault::kWriteAtOnce) return Fail(ENOSPC);
    if (fault_ == Fault::kWritePartWay) {
      if (written_ > 0) return Fail(ENOSPC);
      size = std::min<std::size_t>(size, 10);  // a short write, then the disk is full
    }
    const ssize_t n = FileSystem::Write(fd, data, size);
    if (n > 0) written_ += static_cast<std::size_t>(n);
    return n;
  }
  int Close(int fd) override {
    const int result = FileSystem::Close(fd);
    return fault_ == Fault::kClose ? Fail(EIO) : result;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (fault_ == Fault::kRename) return Fail(EXDEV);
    return FileSystem::Rename(from, to);
  }

 private:
  static int Fail(int error) {
    errno = error;
    return -1;
  }
  Fault fault_;
  std::size_t written_ = 0;
};

struct WriteFailure {
  const char* what;
  FailingFileSystem::Fault fault;
  bool createError;  // "Cannot create file" rather than "Stream write error"
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.what; }

class WriteFailures : public testing::TestWithParam<WriteFailure> {};

TEST_P(WriteFailures, LeaveTheEarlierFileIntactAndNoTemporaryFile) {
  const WriteFailure& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "pic.bmp", test::Rgb24Bmp(16, 4, [](int x, int) { return x % 3 ? 0u : 0xFFFFFFu; }));
  const std::vector<uint8_t> earlier(1101, 0x5A);
  WriteBytes(dir / "pic.86s", earlier);

  FailingFileSystem fs(c.fault);
  try {
    ConvertBitmapFile(dir / "pic.bmp", fs);
    FAIL() << "reported success";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), c.createError ? "Cannot create file " + (dir / "pic.86s") : "Stream write error");
  }
  EXPECT_EQ(ReadBytes(dir / "pic.86s"), earlier);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"pic.86s", "pic.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(FileIo, WriteFailures,
                         testing::Values(WriteFailure{"create refused", FailingFileSystem::Fault::kCreate, true},
                                         WriteFailure{"disk full at once", FailingFileSystem::Fault::kWriteAtOnce, false},
                                         WriteFailure{"disk full part way", FailingFileSystem::Fault::kWritePartWay, false},
                                         WriteFailure{"close fails", FailingFileSystem::Fault::kClose, false},
                                         WriteFailure{"rename fails", FailingFileSystem::Fault::kRename, true}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& ch : name) if (ch == ' ') ch = '_';
                           return name;
                         });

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

TEST(FileIo, ReadingSomethingThatIsNotAFileIsCannotOpen) {
  TempDir dir;
  for (const std::string& path : {dir / "missing.bmp", dir.path().string()}) {
    try {
      DefaultFileSystem().ReadWholeFile(path);
      ADD_FAILURE() << path;
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
  }
}

}  // namespace
}  // namespace brindlewick
