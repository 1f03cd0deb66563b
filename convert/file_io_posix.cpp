#include "convert/file_io.h"

// The file layer on POSIX systems.

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "convert/convert_error.h"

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

class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  uint64_t Size() const override { return size_; }

  std::vector<uint8_t> ReadAt(uint64_t offset, std::size_t count) override {
    if (offset >= size_) return {};
    std::vector<uint8_t> bytes(static_cast<std::size_t>(std::min<uint64_t>(count, size_ - offset)));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::pread(fd_.get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw ConvertError(messages::kStreamReadError);
      if (n == 0) break;  // the file shrank since it was opened: take what is there
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }

 private:
  FileDescriptor fd_;
  uint64_t size_;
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

FileHandle FileSystem::CreateTempFile(const std::string& targetPath, std::string& tempPath) {
  // O_EXCL fails on a name that exists (a link included), so a free one is found by trying
  // another; the umask gives the new file the permissions any new file gets.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TempFilePath(targetPath);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      tempPath = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  return kNoFile;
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
