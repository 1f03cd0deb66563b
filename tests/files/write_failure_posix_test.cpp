// Write failures that only POSIX file systems can stage for real: a folder that cannot be
// written, a write-protected earlier file, symbolic links, and a small disk that fills up. Run
// as root, they run once more as an ordinary user (file_io_posix_test.cpp). The
// failures the file layer's seam can stage on any system are in file_io_test.cpp.
//
// Each case converts pic.bmp and must fail with the exact error text while the folder keeps
// every entry byte for byte (an earlier file, a link's target and the file it points to) and
// gains none (no temporary file is left).

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "convert/common/convert_error.h"
#include "convert/files/file_io.h"
#include "convert/conversion.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_failure_volume.h"

namespace brindlewick {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;

bool IsRoot() { return ::geteuid() == 0; }

enum class Output { kEarlierFile, kWriteProtectedFile, kDanglingLink, kLinkToOtherFile };
enum class Folder { kWritable, kReadOnly, kFullDisk };

struct WriteFailure {
  const char* name;
  Output output;
  Folder folder;
  bool createError;  // "Cannot create file" rather than "Stream write error"
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.name; }

// Every entry of a folder with what it holds: a file's bytes, a link's target, or a folder.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string& content = entries[e.path().filename().string()];
    if (e.is_symlink()) {
      content = "link to " + fs::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      content = "folder";
    } else {
      const std::vector<uint8_t> bytes = ReadBytes(e.path().string());
      content = "file " + std::string(bytes.begin(), bytes.end());
    }
  }
  return entries;
}

// Fills the file system holding `folder` to its last byte.
void FillDisk(const fs::path& folder) {
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::vector<char> block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

class PosixWriteFailures : public testing::TestWithParam<WriteFailure> {};

TEST_P(PosixWriteFailures, LeaveEveryEntryIntactAndNoTemporaryFile) {
  const WriteFailure& c = GetParam();
  TempDir tmp;
  fs::path folder = tmp.path();
  // Permission bits stop everyone but root; for root a read-only or full folder must be a
  // file system of its own.
  std::optional<test::WriteFailureVolume> volume;
  if (c.folder == Folder::kFullDisk || (c.folder == Folder::kReadOnly && IsRoot())) {
    folder /= "volume";
    fs::create_directory(folder);
    volume.emplace(folder.string(), 64);
    if (!volume->mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  }
  const std::string picture = (folder / "pic.bmp").string();
  const std::string output = (folder / "pic.86s").string();
  WriteBytes(picture, test::Rgb24Bmp(16, 4, [](int x, int) { return x % 3 ? 0u : 0xFFFFFFu; }));
  const std::vector<uint8_t> earlier(1101, 0x5A);
  switch (c.output) {
    case Output::kEarlierFile:
      WriteBytes(output, earlier);
      break;
    case Output::kWriteProtectedFile:
      WriteBytes(output, earlier);
      fs::permissions(output, fs::perms::owner_read);
      break;
    case Output::kDanglingLink:
      fs::create_symlink(folder / "missing.86s", output);
      break;
    case Output::kLinkToOtherFile:
      WriteBytes((folder / "other.86s").string(), earlier);
      fs::create_symlink(folder / "other.86s", output);
      break;
  }
  if (c.folder == Folder::kReadOnly) {
    if (volume) {
      ASSERT_TRUE(volume->MakeReadOnly());
    } else {
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    }
  }
  if (c.folder == Folder::kFullDisk) FillDisk(folder);
  const auto before = Snapshot(folder);

  try {
    ConvertBitmapFile(picture);
    FAIL() << "reported success";
  } catch (const ConvertError& e) {
    EXPECT_EQ(std::string(e.what()), c.createError ? "Cannot create file " + output : "Stream write error");
  }
  EXPECT_EQ(Snapshot(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    FileIo, PosixWriteFailures,
    testing::Values(WriteFailure{"read_only_folder", Output::kEarlierFile, Folder::kReadOnly, true},
                    WriteFailure{"write_protected_output", Output::kWriteProtectedFile, Folder::kWritable, true},
                    // Writing through the link would succeed here (the file it points to is
                    // writable as non-root): only replacing the link itself fails.
                    WriteFailure{"link_to_another_file_in_a_read_only_folder", Output::kLinkToOtherFile, Folder::kReadOnly, true},
                    WriteFailure{"disk_full", Output::kEarlierFile, Folder::kFullDisk, false},
                    WriteFailure{"dangling_link_on_a_full_disk", Output::kDanglingLink, Folder::kFullDisk, false},
                    WriteFailure{"link_to_another_file_on_a_full_disk", Output::kLinkToOtherFile, Folder::kFullDisk, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Root passes permission checks that stop everyone else: as root, these tests and the
// permission tests run once more in a child process as the user nobody.
TEST(FileIoAsOrdinaryUser, WriteFailuresAndPermissionsHoldThere) {
  if (!IsRoot()) GTEST_SKIP() << "running as an ordinary user already";
  if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is missing";
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  // Its report goes to a file, shown only on failure: its skipped rows would read as this
  // test's own.
  TempDir reportDir;
  ASSERT_EQ(::chmod(reportDir.path().c_str(), 0777), 0);
  const std::string report = reportDir / "report.txt";
  const pid_t child = fork();
  if (child == 0) {
    const int out = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execl("/usr/bin/setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", self.c_str(),
          "--gtest_filter=FileIo/PosixWriteFailures.*:FileIoPermissions.*:FileIo.*Link*", "--gtest_brief=1",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::vector<uint8_t> shown = ReadBytes(report);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "failed as nobody (" << status << "):\n" << std::string(shown.begin(), shown.end());
}

}  // namespace
}  // namespace brindlewick
