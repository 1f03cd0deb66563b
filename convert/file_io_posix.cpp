#include "convert/file_io.h"

// The file layer on POSIX systems.

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "convert/convert_error.h"

namespace brindlewick {
namespace {

// New files get the permissions an ordinary create would give them.
mode_t DefaultCreateMode() {
  static const mode_t mode = [] {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::vector<uint8_t> FileSystem::ReadWholeFile(const std::string& path) {
  // O_NONBLOCK so that opening a FIFO by mistake cannot hang; it is refused below.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw ConvertError(messages::CannotOpenFile(path));
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxInputFileSize) throw ConvertError(messages::kOutOfMemory);

  std::vector<uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ConvertError(messages::kStreamReadError);
    if (n == 0) break;  // the file shrank while we read it: take what is there
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool FileSystem::MayReplace(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;  // nothing there yet
  if (S_ISLNK(st.st_mode)) return true;              // the link itself is replaced
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // A write-protected calculator file stays protected, as it would be if we wrote into it.
  return ::access(path.c_str(), W_OK) == 0;
}

FileHandle FileSystem::CreateTempFile(const std::string& folderPrefix, std::string& tempPath) {
  std::string pattern = folderPrefix + ".brindlewick-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return kNoFile;
  if (::fchmod(fd, DefaultCreateMode()) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    errno = saved;
    return kNoFile;
  }
  tempPath = pattern;
  return fd;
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
