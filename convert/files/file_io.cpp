#include "convert/files/file_io.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <random>

#include "convert/common/convert_error.h"
#include "convert/files/leftover_temp_files.h"
#include "convert/files/path_rules.h"
#include "convert/files/pending_temp_file.h"
#include "convert/files/temp_file_names.h"

// How a file is replaced, the same on every platform; the system calls behind each step are in
// file_io_posix.cpp and file_io_win32.cpp.

namespace brindlewick {

FileSystem& DefaultFileSystem() {
  static FileSystem fs;
  return fs;
}

std::span<const uint8_t> MemoryFile::There(uint64_t offset, std::size_t count) const {
  const std::size_t n = BytesThere(offset, count);
  return n == 0 ? std::span<const uint8_t>() : bytes_.subspan(static_cast<std::size_t>(offset), n);
}

std::vector<uint8_t> MemoryFile::ReadAt(uint64_t offset, std::size_t count) {
  const std::span<const uint8_t> there = There(offset, count);
  return std::vector<uint8_t>(there.begin(), there.end());
}

std::span<const uint8_t> MemoryFile::BytesAt(uint64_t offset, std::size_t count, std::vector<uint8_t>&) {
  return There(offset, count);
}

namespace {

// Windows' MAX_PATH, the strictest limit of the systems we run on, less its terminating zero.
constexpr std::size_t kLongestPath = 259;

// `count` random letters and digits.
std::string RandomChars(std::size_t count) {
  static std::mutex mutex;
  static std::mt19937_64 random = [] {
    std::random_device device;
    return std::mt19937_64((uint64_t{device()} << 32) ^ device() ^ static_cast<uint64_t>(std::time(nullptr)));
  }();
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const std::lock_guard<std::mutex> lock(mutex);
  std::string chars;
  uint64_t bits = random();
  for (std::size_t i = 0; i < count; ++i, bits /= 36) chars += kDigits[bits % 36];
  return chars;
}

}  // namespace

std::string TempFilePath(const std::string& targetPath) {
  const std::size_t start = FileNamePartStart(targetPath);
  std::string path = targetPath.substr(0, start) + TempFileName(ThisProcess(), RandomChars(6));
  if (path.size() <= std::max(targetPath.size(), kLongestPath)) return path;
  // Too long for the system where the target is not: "~" and as many characters as the
  // target's own name has (4 to 12), which a later run cannot tell from anyone else's.
  const std::size_t length = std::clamp<std::size_t>(targetPath.size() - start, 4, 12);
  return targetPath.substr(0, start) + "~" + RandomChars(length - 1);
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

void ReplaceCheckedFile(const std::string& path, std::span<const uint8_t> bytes, FileSystem& fs);

}  // namespace

void ReplaceFiles(std::span<const OutputFile> files, FileSystem& fs, const std::string& checked) {
  for (const OutputFile& file : files) {
    if (file.path != checked && !fs.MayReplace(file.path)) throw ConvertError(messages::CannotCreateFile(file.path));
  }
  for (const OutputFile& file : files) ReplaceCheckedFile(file.path, file.bytes, fs);
}

void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, FileSystem& fs) {
  if (!fs.MayReplace(path)) throw ConvertError(messages::CannotCreateFile(path));
  ReplaceCheckedFile(path, bytes, fs);
}

namespace {

// ReplaceFile once MayReplace has said yes.
void ReplaceCheckedFile(const std::string& path, std::span<const uint8_t> bytes, FileSystem& fs) {
  // What killed runs left in this folder goes first (leftover_temp_files.h).
  RemoveLeftoverTempFiles(path.substr(0, FileNamePartStart(path)), [&fs](const std::string& leftover) { fs.Remove(leftover); });

  // The temporary file goes in the target's own folder, so that the rename never crosses a
  // volume and so stays a single step. Whenever it has a name, that name is recorded for an
  // interruption to remove (see pending_temp_file.h).
  std::string tempPath;
  FileHandle file = kNoFile;
  {
    const InterruptionHold hold;
    file = fs.CreateTempFile(path, tempPath);
    if (file != kNoFile) SetPendingTempFile(tempPath);
  }
  if (file == kNoFile) throw ConvertError(messages::CannotCreateFile(path));

  const bool written = WriteAll(fs, file, bytes);

  // Naming, closing and renaming are one step for an interruption, which waits for its end:
  // nothing needs recording, and the file has a name of its own for the least time possible.
  const InterruptionHold hold;
  const bool named = written && fs.NameTempFile(file, path, tempPath) == 0;
  // A failing close can be the first report of a full disk, so it counts as a write error.
  const bool closed = fs.Close(file) == 0;
  const bool renamed = named && closed && (tempPath == path || fs.Rename(tempPath, path) == 0);
  if (!renamed && !tempPath.empty()) fs.Remove(tempPath);
  SetPendingTempFile({});
  if (!written || (named && !closed)) throw ConvertError(messages::kStreamWriteError);
  if (!renamed) throw ConvertError(messages::CannotCreateFile(path));
}

}  // namespace
}  // namespace brindlewick
