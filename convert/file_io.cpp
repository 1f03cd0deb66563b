#include "convert/file_io.h"

#include "convert/convert_error.h"
#include "convert/path_rules.h"

// How a file is replaced, the same on every platform; the system calls behind each step are in
// file_io_posix.cpp and file_io_win32.cpp.

namespace brindlewick {

FileSystem& DefaultFileSystem() {
  static FileSystem fs;
  return fs;
}

namespace {

bool WriteAll(FileSystem& fs, FileHandle file, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::ptrdiff_t n = fs.Write(file, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, FileSystem& fs) {
  if (!fs.MayReplace(path)) throw ConvertError(messages::CannotCreateFile(path));

  // The temporary file goes in the target's own folder, so that the rename never crosses a
  // volume and so stays a single step.
  std::string tempPath;
  const FileHandle file = fs.CreateTempFile(path.substr(0, FileNamePartStart(path)), tempPath);
  if (file == kNoFile) throw ConvertError(messages::CannotCreateFile(path));

  const bool written = WriteAll(fs, file, bytes);
  // A failing close can be the first report of a full disk, so it counts as a write error.
  const bool closed = fs.Close(file) == 0;
  if (!written || !closed) {
    fs.Remove(tempPath);
    throw ConvertError(messages::kStreamWriteError);
  }
  if (fs.Rename(tempPath, path) != 0) {
    fs.Remove(tempPath);
    throw ConvertError(messages::CannotCreateFile(path));
  }
}

}  // namespace brindlewick
