#include "convert/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "convert/calc_file.h"
#include "convert/convert_error.h"
#include "convert/sprite.h"
#include "tests/bmp_builder.h"
#include "tests/temp_dir.h"
#include "tests/write_failure_volume.h"

namespace brindlewick {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A file system whose steps fail on demand, the way a full disk or a refused create would.
class FailingFileSystem : public FileSystem {
 public:
  enum class Fault { kNone, kCreate, kWriteAtOnce, kWritePartWay, kClose, kRename, kNotWritable };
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
  // What a write-protected file says to anyone but root.
  bool MayReplace(const std::string& path) override {
    if (fault_ == Fault::kNotWritable) return Fail(EACCES) == 0;
    return FileSystem::MayReplace(path);
  }

 private:
  static int Fail(int error) {
    errno = error;
    return -1;
  }
  Fault fault_;
  std::size_t written_ = 0;
};

// What stands at the output's place, in which folder, before the conversion.
enum class Place {
  kEarlierFile,         // an earlier calculator file
  kReadOnlyFolder,      // an earlier file, in a folder that cannot be written
  kWriteProtectedFile,  // an earlier file without write permission
  kFolder,              // a folder
  kDanglingLink,        // a symbolic link to a missing file
  kLinkToOtherFile,     // a symbolic link to another file in the folder
  kFullVolume,          // an earlier file, on a disk that the write fills
};

struct WriteFailure {
  const char* what;
  Place place;
  FailingFileSystem::Fault fault;
  bool createError;  // "Cannot create file" rather than "Stream write error"
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.what; }

bool IsRoot() { return ::geteuid() == 0; }

// Every entry of a folder with what it holds: a file's bytes, a link's target, or a folder.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string& content = entries[e.path().filename().string()];
    if (e.is_symlink()) {
      content = "link to " + std::filesystem::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      content = "folder";
    } else {
      const std::vector<uint8_t> bytes = ReadBytes(e.path().string());
      content = "file " + std::string(bytes.begin(), bytes.end());
    }
  }
  return entries;
}

// Fills the file system holding `folder` to the last byte.
void FillVolume(const std::filesystem::path& folder) {
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::vector<char> block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

class WriteFailures : public testing::TestWithParam<WriteFailure> {};

TEST_P(WriteFailures, LeaveTheEarlierFileIntactAndNoTemporaryFile) {
  const WriteFailure& c = GetParam();
  TempDir tmp;
  std::filesystem::path folder = tmp.path();
  std::optional<test::WriteFailureVolume> volume;
  const bool needsVolume = c.place == Place::kFullVolume || (c.place == Place::kReadOnlyFolder && IsRoot());
  if (needsVolume) {
    folder /= "volume";
    std::filesystem::create_directory(folder);
    volume.emplace(folder.string(), 64);
    if (!volume->mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  }
  const std::string picture = (folder / "pic.bmp").string();
  const std::string output = (folder / "pic.86s").string();
  WriteBytes(picture, test::Rgb24Bmp(16, 4, [](int x, int) { return x % 3 ? 0u : 0xFFFFFFu; }));
  const std::vector<uint8_t> earlier(1101, 0x5A);
  FailingFileSystem::Fault fault = c.fault;
  switch (c.place) {
    case Place::kEarlierFile:
      WriteBytes(output, earlier);
      break;
    case Place::kReadOnlyFolder:
      WriteBytes(output, earlier);
      if (volume) {
        ASSERT_TRUE(volume->MakeReadOnly());
      } else {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
      }
      break;
    case Place::kWriteProtectedFile:
      WriteBytes(output, earlier);
      std::filesystem::permissions(output, std::filesystem::perms::owner_read);
      if (IsRoot()) fault = FailingFileSystem::Fault::kNotWritable;  // root may write anything
      break;
    case Place::kFolder:
      std::filesystem::create_directory(output);
      break;
    case Place::kDanglingLink:
      std::filesystem::create_symlink(folder / "missing.86s", output);
      break;
    case Place::kLinkToOtherFile:
      WriteBytes((folder / "other.86s").string(), earlier);
      std::filesystem::create_symlink(folder / "other.86s", output);
      break;
    case Place::kFullVolume:
      WriteBytes(output, earlier);
      FillVolume(folder);
      break;
  }
  const auto before = Snapshot(folder);

  FailingFileSystem fs(fault);
  try {
    ConvertBitmapFile(picture, fs);
    FAIL() << "reported success";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), c.createError ? "Cannot create file " + output : "Stream write error");
  }
  // Byte for byte what was there, links and their targets included, and nothing more.
  EXPECT_EQ(Snapshot(folder), before);
}

using Fault = FailingFileSystem::Fault;

INSTANTIATE_TEST_SUITE_P(FileIo, WriteFailures,
                         testing::Values(WriteFailure{"create refused", Place::kEarlierFile, Fault::kCreate, true},
                                         WriteFailure{"disk full at once", Place::kEarlierFile, Fault::kWriteAtOnce, false},
                                         WriteFailure{"disk full part way", Place::kEarlierFile, Fault::kWritePartWay, false},
                                         WriteFailure{"close fails", Place::kEarlierFile, Fault::kClose, false},
                                         WriteFailure{"rename fails", Place::kEarlierFile, Fault::kRename, true},
                                         WriteFailure{"read-only folder", Place::kReadOnlyFolder, Fault::kNone, true},
                                         WriteFailure{"write-protected output", Place::kWriteProtectedFile, Fault::kNone, true},
                                         WriteFailure{"output is a folder", Place::kFolder, Fault::kNone, true},
                                         WriteFailure{"dangling link, rename fails", Place::kDanglingLink, Fault::kRename, true},
                                         WriteFailure{"link to another file, disk full part way", Place::kLinkToOtherFile,
                                                      Fault::kWritePartWay, false},
                                         WriteFailure{"real disk full", Place::kFullVolume, Fault::kNone, false}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& ch : name) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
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
