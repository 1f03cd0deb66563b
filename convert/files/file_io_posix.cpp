#include "convert/files/file_io.h"

// The file layer on POSIX systems.

#include <cerrno>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "convert/common/convert_error.h"
#include "convert/files/path_rules.h"

namespace brindlewick {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The name under which the system shows one of our open files, for linkat to link it by:
// linkat with AT_EMPTY_PATH would need a privilege, the /proc path does not.
std::string OwnDescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A file without a name in the folder `targetPath` lies in, or -1 where the file system (or
// the kernel) cannot make one or /proc is not there to name it by later.
int OpenUnnamedFile(const std::string& targetPath) {
#ifdef O_TMPFILE
  const std::size_t start = FileNamePartStart(targetPath);
  const std::string folder = start == 0 ? std::string(".") : targetPath.substr(0, start);
  static const bool canBeNamed = ::access("/proc/self/fd", X_OK) == 0;
  if (!canBeNamed) return -1;
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
  (void)targetPath;
  return -1;
#endif
}

// Gives the new file the permission bits of the calculator file it replaces, and its owner
// and group as far as the system lets us (root may give any; others only a group they are in),
// so that a private file stays private. Where the group cannot be kept, the new file's group
// gets no more than every other user has, since its members are other people. A new
// calculator file (or one replacing a link) gets the umask's permissions, as any new file.
void TakeOverPermissions(int fd, const struct stat& earlier) {
  if (!S_ISREG(earlier.st_mode)) return;
  mode_t mode = earlier.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
  // Most often the new file has them already (our own file, made under the same umask): a
  // look at it costs less than changing its owner and bits, which the journal records.
  struct stat made {};
  if (::fstat(fd, &made) == 0 && made.st_uid == earlier.st_uid && made.st_gid == earlier.st_gid &&
      (made.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) == mode) {
    return;
  }
  if (::fchown(fd, earlier.st_uid, earlier.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), earlier.st_gid) != 0) {
    mode &= ~S_IRWXG | ((mode & S_IRWXO) << 3);
  }
  ::fchmod(fd, mode);
}

class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  uint64_t Size() const override { return size_; }

  std::vector<uint8_t> ReadAt(uint64_t offset, std::size_t count) override {
    if (size_ > kSmallFileBytes) return Read(offset, count);
    const std::span<const uint8_t> there = WholeAt(offset, count);
    return std::vector<uint8_t>(there.begin(), there.end());
  }

  std::span<const uint8_t> BytesAt(uint64_t offset, std::size_t count, std::vector<uint8_t>& kept) override {
    if (size_ > kSmallFileBytes) return kept = Read(offset, count);
    return WholeAt(offset, count);
  }

 private:
  static constexpr uint64_t kSmallFileBytes = 64 * 1024;

  // A small file (every sprite's picture) is read whole at its first read: one system call,
  // where its headers and then its pixels would take one each.
  std::span<const uint8_t> WholeAt(uint64_t offset, std::size_t count) {
    if (!whole_) {
      // Not cleared first: read over at once.
      whole_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(size_));
      wholeSize_ = ReadInto(whole_.get(), 0, static_cast<std::size_t>(size_));
    }
    // Fewer where the file shrank before it was read.
    const uint64_t start = std::min<uint64_t>(offset, wholeSize_);
    const uint64_t end = std::min<uint64_t>(start + BytesThere(offset, count), wholeSize_);
    return {whole_.get() + start, static_cast<std::size_t>(end - start)};
  }

  std::vector<uint8_t> Read(uint64_t offset, std::size_t count) {
    std::vector<uint8_t> bytes(BytesThere(offset, count));
    bytes.resize(ReadInto(bytes.data(), offset, bytes.size()));
    return bytes;
  }

  // Reads up to `count` bytes from `offset` into `into`; returns how many there were.
  std::size_t ReadInto(uint8_t* into, uint64_t offset, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
      const ssize_t n = ::pread(fd_.get(), into + got, count - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw ConvertError(messages::kStreamReadError);
      if (n == 0) break;  // the file shrank since it was opened: take what is there
      got += static_cast<std::size_t>(n);
    }
    return got;
  }

  FileDescriptor fd_;
  uint64_t size_;
  std::unique_ptr<uint8_t[]> whole_;
  std::size_t wholeSize_ = 0;
};

}  // namespace

std::unique_ptr<InputFile> FileSystem::OpenForReading(const std::string& path) {
  // O_NONBLOCK so that opening a FIFO by mistake cannot hang; it is refused below.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw ConvertError(messages::CannotOpenFile(path));
  }
  return std::make_unique<PosixInputFile>(fd.release(), static_cast<uint64_t>(st.st_size));
}

bool FileSystem::IsSameFile(const std::string& picturePath, const std::string& outputPath) {
  // The output first: where it is not there yet, as on a first run, the picture needs no look.
  struct stat picture {}, output {};
  return ::lstat(outputPath.c_str(), &output) == 0 && ::stat(picturePath.c_str(), &picture) == 0 &&
         picture.st_dev == output.st_dev && picture.st_ino == output.st_ino;
}

bool FileSystem::MayReplace(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;  // nothing there yet
  if (S_ISLNK(st.st_mode)) {
    // The link itself is replaced, unless it names a FIFO or a device (/dev/stdout): that
    // link is one every program relies on.
    struct stat linked {};
    if (::stat(path.c_str(), &linked) != 0 || S_ISREG(linked.st_mode) || S_ISDIR(linked.st_mode)) return true;
    errno = EINVAL;
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // A FIFO, a socket or a device (-o /dev/null) would be renamed over and so replaced by a
  // regular file: for root, /dev/null itself.
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return false;
  }
  // A calculator file that no one may write to is write-protected, for root too (who may
  // write to any file), as Windows keeps a read-only file for every user. Any other file we
  // may not write to stays as it is, as it would if we wrote into it.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  // Our own file with its owner's write bit set is writable, and root may write to any: the
  // system would say so too.
  static const uid_t self = ::getuid();  // the user access() asks for, which stays ours
  if (self == 0 || (st.st_uid == self && (st.st_mode & S_IWUSR) != 0)) return true;
  return ::access(path.c_str(), W_OK) == 0;
}

FileHandle FileSystem::CreateTempFile(const std::string& targetPath, std::string& tempPath) {
  tempPath.clear();
  struct stat earlier {};
  const bool replaces = ::lstat(targetPath.c_str(), &earlier) == 0;
  // A new calculator file is made without a name and given its own at once when written
  // (NameTempFile), so that it never has a temporary name, even if the program is killed. One
  // that replaces an earlier file needs a name for its rename whichever way it is made, and a
  // file made with its name costs the file system less (no record of a file without one to
  // keep, then drop), so it has a temporary name from the start.
  int fd = replaces ? -1 : OpenUnnamedFile(targetPath);
  // O_EXCL fails on a name that exists (a link included), so a free one is found by trying
  // another.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    std::string candidate = TempFilePath(targetPath);
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) tempPath = std::move(candidate);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd >= 0 && replaces) TakeOverPermissions(fd, earlier);
  return fd >= 0 ? fd : kNoFile;
}

int FileSystem::NameTempFile(FileHandle file, const std::string& targetPath, std::string& tempPath) {
  if (!tempPath.empty()) return 0;
  const std::string self = OwnDescriptorPath(static_cast<int>(file));
  // A file without a name is made only where there was no calculator file: it takes the
  // target's own name at once (linkat never replaces a name), and there is never a temporary
  // name at all, unless a file of that name came meanwhile.
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, targetPath.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    tempPath = targetPath;
    return 0;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TempFilePath(targetPath);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      tempPath = std::move(candidate);
      return 0;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

std::ptrdiff_t FileSystem::Write(FileHandle file, const void* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::write(static_cast<int>(file), data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

int FileSystem::Close(FileHandle file) { return ::close(static_cast<int>(file)); }

int FileSystem::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }

int FileSystem::Remove(const std::string& path) { return ::unlink(path.c_str()); }

}  // namespace brindlewick
