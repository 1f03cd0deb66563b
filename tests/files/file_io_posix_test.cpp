// What the file layer does with what only POSIX systems have: symbolic links and permission
// bits.

#include "convert/files/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "convert/common/convert_error.h"
#include "tests/support/temp_dir.h"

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

// A FIFO or a device (-o /dev/null) is not a file to replace: renaming over it would put a
// regular file in its place, which as root breaks /dev/null for every program.
// A link to one (/dev/stdout) is kept too: replacing the link would take the name from everyone.
TEST(FileIo, RefusesToReplaceWhatIsNotAFile) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "pipe.86s").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir / "pipe.86s", dir / "stdout");
  for (const std::string& target : {dir / "pipe.86s", dir / "stdout"}) {
    SCOPED_TRACE(target);
    try {
      ReplaceFile(target, std::vector<uint8_t>{1});
      ADD_FAILURE() << "replaced";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot create file " + target);
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe.86s"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "stdout"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"pipe.86s", "stdout"}));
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

#ifdef __linux__
// Where the file system can make a file without a name, a calculator file that is new never
// has a temporary name at all, so that a killed converter leaves nothing: while it is written
// the folder holds nothing, and it is not renamed. One that replaces an earlier file needs a
// name for its rename, and has it from the start (cheaper for the file system), renamed once.
TEST(FileIo, NewFileHasNoTemporaryNameAndAReplacementOneName) {
  class WatchingFileSystem : public FileSystem {
   public:
    explicit WatchingFileSystem(const TempDir& dir) : dir_(dir) {}
    FileHandle CreateTempFile(const std::string& targetPath, std::string& tempPath) override {
      const FileHandle file = FileSystem::CreateTempFile(targetPath, tempPath);
      named = !tempPath.empty();
      return file;
    }
    std::ptrdiff_t Write(FileHandle file, const void* data, std::size_t size) override {
      whileWritten = dir_.Entries();
      return FileSystem::Write(file, data, size);
    }
    int Rename(const std::string& from, const std::string& to) override {
      ++renames;
      return FileSystem::Rename(from, to);
    }
    bool named = false;
    int renames = 0;
    std::vector<std::string> whileWritten;

   private:
    const TempDir& dir_;
  };
  TempDir dir;
  WatchingFileSystem fs(dir);
  ReplaceFile(dir / "new.86s", std::vector<uint8_t>{1}, fs);
  if (fs.named) GTEST_SKIP() << "this file system has no files without a name (O_TMPFILE)";
  EXPECT_EQ(fs.whileWritten, std::vector<std::string>{});
  EXPECT_EQ(fs.renames, 0) << "a new calculator file takes its own name at once";
  ReplaceFile(dir / "new.86s", std::vector<uint8_t>{2}, fs);
  EXPECT_TRUE(fs.named);
  ASSERT_EQ(fs.whileWritten.size(), 2u);  // sorted: the temporary name's dot comes first
  EXPECT_TRUE(fs.whileWritten[0].starts_with(".~brindlewick-")) << fs.whileWritten[0];
  EXPECT_EQ(fs.whileWritten[1], "new.86s");
  EXPECT_EQ(fs.renames, 1);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.86s"});
  EXPECT_EQ(ReadBytes(dir / "new.86s"), std::vector<uint8_t>{2});
}
#endif

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// A private file stays private and a shared one shared, whatever the umask says.
TEST(FileIoPermissions, ReplacedFileKeepsTheEarlierFilesBits) {
  TempDir dir;
  const mode_t old = umask(022);
  for (const mode_t mode : {0600, 0640, 0660, 0664, 0666, 0200, 0751}) {
    SCOPED_TRACE(mode);
    WriteBytes(dir / "a.86s", {9});
    ASSERT_EQ(::chmod((dir / "a.86s").c_str(), mode), 0);
    ReplaceFile(dir / "a.86s", std::vector<uint8_t>{1});
    EXPECT_EQ(StatOf(dir / "a.86s").st_mode & 07777, mode);
    if (mode & 0400) {
      EXPECT_EQ(ReadBytes(dir / "a.86s"), std::vector<uint8_t>{1});
    }
  }
  umask(old);
}

// Root writes into any file, but one that no one may write to is write-protected for root
// too; the same rule runs as an ordinary user in PosixWriteFailures.
TEST(FileIoPermissions, FileNoOneMayWriteIsKept) {
  TempDir dir;
  for (const mode_t mode : {0444, 0400, 0000}) {
    SCOPED_TRACE(mode);
    WriteBytes(dir / "a.86s", {9});
    ASSERT_EQ(::chmod((dir / "a.86s").c_str(), mode), 0);
    EXPECT_THROW(ReplaceFile(dir / "a.86s", std::vector<uint8_t>{1}), std::exception);
    EXPECT_EQ(StatOf(dir / "a.86s").st_mode & 07777, mode);
    ASSERT_EQ(::chmod((dir / "a.86s").c_str(), 0600), 0);
    EXPECT_EQ(ReadBytes(dir / "a.86s"), std::vector<uint8_t>{9});
  }
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

TEST(FileIoPermissions, RootKeepsTheEarlierFilesOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to someone else";
  TempDir dir;
  WriteBytes(dir / "a.86s", {9});
  ASSERT_EQ(::chown((dir / "a.86s").c_str(), kNobody, 100), 0);
  ASSERT_EQ(::chmod((dir / "a.86s").c_str(), 0640), 0);
  ReplaceFile(dir / "a.86s", std::vector<uint8_t>{1});
  const struct stat st = StatOf(dir / "a.86s");
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, 100u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// An ordinary user replacing a file of another group cannot keep that group: the new file's
// group (the user's own) must not get the access the earlier group had.
TEST(FileIoPermissions, GroupThatCannotBeKeptGetsNoMoreThanEveryoneElse) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to stage another user's file";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  WriteBytes(dir / "a.86s", {9});
  ASSERT_EQ(::chown((dir / "a.86s").c_str(), 0, 100), 0);
  ASSERT_EQ(::chmod((dir / "a.86s").c_str(), 0672), 0);  // others may write, the group much more
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0) _exit(2);
    try {
      ReplaceFile(dir / "a.86s", std::vector<uint8_t>{1});
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const struct stat st = StatOf(dir / "a.86s");
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNoGroup);
  EXPECT_EQ(st.st_mode & 07777, 0622u);
}

}  // namespace
}  // namespace brindlewick
