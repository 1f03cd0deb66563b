#pragma once

// The file layer: reading a picture whole, and replacing a file so that a failure never leaves
// a half-written or emptied file behind. Both go through FileSystem, whose operations tests
// replace to make creating, writing, closing or renaming fail on demand.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace brindlewick {

// Larger picture files are refused with "Out of memory" rather than read into memory.
inline constexpr uint64_t kMaxInputFileSize = uint64_t{1} << 30;

// An open file as the platform knows it (a descriptor, or a Windows HANDLE's value), kept
// opaque so that this header names no system type.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Throws "Cannot open file <path>" when the file is missing, is not a regular file or
  // cannot be opened (on Windows: also while another program holds it open, since it is
  // opened with no sharing); "Stream read error" when reading it fails.
  virtual std::vector<uint8_t> ReadWholeFile(const std::string& path);

  // Do `picturePath` and the directory entry `outputPath` (a link there not followed) name one
  // and the same file? False when either is missing.
  virtual bool IsSameFile(const std::string& picturePath, const std::string& outputPath);

  // The steps of ReplaceFile. Each returns -1 (kNoFile, or false) on failure, the reason left
  // in errno (in GetLastError() on Windows).
  // May `path` be replaced? False for a folder, or an existing file we may not write to.
  virtual bool MayReplace(const std::string& path);
  // Creates a new, empty temporary file beside `targetPath`, with the permission bits (and,
  // where the system allows, the owner and group) of the file at `targetPath`, if any. Where the system can give a file
  // its name later (Linux's O_TMPFILE) it has none yet and `tempPath` is left empty, so that
  // even a killed program or a power cut leaves nothing behind; otherwise it is named by
  // TempFilePath and `tempPath` says where.
  virtual FileHandle CreateTempFile(const std::string& targetPath, std::string& tempPath);
  // Gives a temporary file created without a name one by TempFilePath (stored in `tempPath`),
  // the last step before it is closed and renamed into place; a file with a name keeps it.
  virtual int NameTempFile(FileHandle file, const std::string& targetPath, std::string& tempPath);
  // Writes up to `size` bytes; returns how many were written.
  virtual std::ptrdiff_t Write(FileHandle file, const void* data, std::size_t size);
  virtual int Close(FileHandle file);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Remove(const std::string& path);
};

FileSystem& DefaultFileSystem();

// A fresh name for a temporary file beside `targetPath`: "~" and random letters and digits,
// no longer than the target's own file name (4 to 12 characters), so that wherever the
// target's path fits the system's length limits, the temporary file's path fits too.
std::string TempFilePath(const std::string& targetPath);

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`. On failure,
// and on an interruption (see pending_temp_file.h), the temporary file is removed, whatever was at `path` is left as it was, and a ConvertError
// is raised: "Cannot create file <path>" when the file cannot be created or put in place,
// "Stream write error" when it cannot be written whole. A symbolic link at `path` is itself
// replaced; the file it points to is never written.
void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, FileSystem& fs = DefaultFileSystem());

}  // namespace brindlewick
