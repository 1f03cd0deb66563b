#include "convert/files/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "convert/calc/calc_file.h"
#include "convert/common/convert_error.h"
#include "convert/conversion.h"
#include "convert/files/temp_file_names.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/temp_dir.h"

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

  FileHandle CreateTempFile(const std::string& targetPath, std::string& tempPath) override {
    if (fault_ == Fault::kCreate) return Fail(EACCES);
    return FileSystem::CreateTempFile(targetPath, tempPath);
  }
  std::ptrdiff_t Write(FileHandle file, const void* data, std::size_t size) override {
    if (fault_ == Fault::kWriteAtOnce) return Fail(ENOSPC);
    if (fault_ == Fault::kWritePartWay) {
      if (written_ > 0) return Fail(ENOSPC);
      size = std::min<std::size_t>(size, 10);  // a short write, then the disk is full
    }
    const std::ptrdiff_t n = FileSystem::Write(file, data, size);
    if (n > 0) written_ += static_cast<std::size_t>(n);
    return n;
  }
  int Close(FileHandle file) override {
    const int result = FileSystem::Close(file);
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

// The temporary file sits beside the target, named so that it says whose it is; where that
// name would make its path too long for Windows (and longer than the target's), it is no
// longer than the target's own name, so that a target whose path is just within the system's
// length limit can still be written.
TEST(FileIo, TemporaryNameIsBesideTheTargetAndSaysWhoseItIs) {
  class RecordingFileSystem : public FileSystem {
   public:
    int Rename(const std::string& from, const std::string& to) override {
      renamed.emplace_back(from, to);
      return FileSystem::Rename(from, to);
    }
    std::vector<std::pair<std::string, std::string>> renamed;
  } fs;
  TempDir dir;
  // A folder whose path is 240 characters long: a temporary name of the long form there would
  // pass 259.
  const std::string deep = dir / std::string(239 - (dir / "").size(), 'd');
  std::filesystem::create_directory(deep);
  const std::string deepTarget = (std::filesystem::path(deep) / "x.86s").string();
  for (const std::string& target : {dir / "x.86s", dir / "a-rather-long-sprite-name.86s", deepTarget}) {
    WriteBytes(target, {9});  // an earlier file, so that there is a rename
    ReplaceFile(target, std::vector<uint8_t>{1, 2, 3}, fs);
    const auto& [from, to] = fs.renamed.back();
    SCOPED_TRACE(from);
    const std::size_t folder = to.size() - std::filesystem::path(to).filename().string().size();
    EXPECT_EQ(from.substr(0, folder), to.substr(0, folder)) << "the same folder";
    const std::string tempName = from.substr(folder);
    if (target == deepTarget) {
      EXPECT_LE(from.size(), to.size());
      EXPECT_TRUE(tempName.starts_with("~"));
    } else {
      EXPECT_EQ(TempFileNameOwner(tempName), ThisProcess());
    }
    EXPECT_EQ(ReadBytes(to), (std::vector<uint8_t>{1, 2, 3}));
  }
  EXPECT_EQ(dir.Entries().size(), 3u) << "no temporary file left";
}

// The same ranges from a file on disk (a small one, read whole, and a large one, read by
// ranges) and from bytes in memory, by ReadAt and by BytesAt: the bytes there, cut at the end,
// nothing from the end on, and never an allocation of what a caller merely asks for.
TEST(FileIo, ReadsRangesCutAtTheEnd) {
  TempDir dir;
  const std::vector<uint8_t> bytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  WriteBytes(dir / "ten", bytes);
  std::vector<uint8_t> large(100'000 - 10, 0xAA);
  large.insert(large.end(), bytes.begin(), bytes.end());
  WriteBytes(dir / "large", large);
  const std::unique_ptr<InputFile> onDisk = DefaultFileSystem().OpenForReading(dir / "ten");
  const std::unique_ptr<InputFile> largeOnDisk = DefaultFileSystem().OpenForReading(dir / "large");
  MemoryFile inMemory(bytes);
  struct Range {
    uint64_t offset;
    std::size_t count;
    std::vector<uint8_t> expected;
  };
  const std::vector<Range> ranges = {
      {0, 4, {0, 1, 2, 3}},
      {8, 4, {8, 9}},
      {3, 0, {}},
      {10, 1, {}},
      {uint64_t{1} << 62, SIZE_MAX, {}},
      {6, SIZE_MAX, {6, 7, 8, 9}},
  };
  for (InputFile* file : {onDisk.get(), largeOnDisk.get(), static_cast<InputFile*>(&inMemory)}) {
    // The large file ends in the same ten bytes.
    const uint64_t start = file->Size() - 10;
    EXPECT_EQ(file->Size(), file == largeOnDisk.get() ? 100'000u : 10u);
    for (const Range& r : ranges) {
      const uint64_t offset = r.offset > 10 ? r.offset : start + r.offset;
      SCOPED_TRACE(testing::Message() << (file == &inMemory ? "in memory" : "on disk") << ", size " << file->Size()
                                      << ", at " << offset);
      EXPECT_EQ(file->ReadAt(offset, r.count), r.expected);
      std::vector<uint8_t> kept;
      const std::span<const uint8_t> seen = file->BytesAt(offset, r.count, kept);
      EXPECT_EQ(std::vector<uint8_t>(seen.begin(), seen.end()), r.expected);
    }
  }
}

TEST(FileIo, ReadingSomethingThatIsNotAFileIsCannotOpen) {
  TempDir dir;
  for (const std::string& path : {dir / "missing.bmp", dir.path().string()}) {
    try {
      DefaultFileSystem().OpenForReading(path);
      ADD_FAILURE() << path;
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
  }
}

}  // namespace
}  // namespace brindlewick
