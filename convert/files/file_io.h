#pragma once

// The file layer: reading a file by ranges, and replacing a file so that a failure never
// leaves a half-written or emptied file behind. Both go through FileSystem, whose operations
// tests replace to make opening, creating, writing, closing or renaming fail on demand.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brindlewick {

// An open file that is read a range at a time, so that a reader brings into memory only the
// bytes it asks for: the headers first, then what the headers say it needs. A file padded to
// gigabytes costs no more than the picture it holds.
//
//   std::unique_ptr<InputFile> file = fs.OpenForReading(path);
//   if (file->Size() < 8) ...;                     // the size is known without reading
//   std::vector<uint8_t> head = file->ReadAt(0, 8);
//
// Every reader of an untrusted file (BMP, PNG, GIF, calculator files) reads through it.
class InputFile {
 public:
  virtual ~InputFile() = default;

  // The file's size in bytes, as it was when opened.
  virtual uint64_t Size() const = 0;

  // The `count` bytes from `offset`; fewer where the file ends first (none from Size() on),
  // and fewer too if the file shrank since it was opened. Never allocates more than the bytes
  // the file holds there. Throws ConvertError "Stream read error" when reading fails.
  virtual std::vector<uint8_t> ReadAt(uint64_t offset, std::size_t count) = 0;

  // The bytes ReadAt would give, seen where they already are when the file is held in memory
  // (a MemoryFile, a small file read whole), so that a reader of pixel data copies nothing;
  // otherwise read into `kept`. Valid while the file and `kept` live and `kept` is unchanged.
  virtual std::span<const uint8_t> BytesAt(uint64_t offset, std::size_t count, std::vector<uint8_t>& kept) {
    kept = ReadAt(offset, count);
    return kept;
  }

 protected:
  // How many of the `count` bytes from `offset` lie within the file's size: what a read there
  // may allocate, whatever the caller asked for.
  std::size_t BytesThere(uint64_t offset, std::size_t count) const {
    return offset >= Size() ? 0 : static_cast<std::size_t>(std::min<uint64_t>(count, Size() - offset));
  }
};

// Bytes already in memory, read as a file (the fuzz targets, the tests, the benchmarks).
// The bytes must outlive it.
class MemoryFile final : public InputFile {
 public:
  explicit MemoryFile(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  std::vector<uint8_t> ReadAt(uint64_t offset, std::size_t count) override;
  std::span<const uint8_t> BytesAt(uint64_t offset, std::size_t count, std::vector<uint8_t>& kept) override;

 private:
  std::span<const uint8_t> There(uint64_t offset, std::size_t count) const;

  std::span<const uint8_t> bytes_;
};

// An open file as the platform knows it (a descriptor, or a Windows HANDLE's value), kept
// opaque so that this header names no system type.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens `path` for reading by ranges. Throws "Cannot open file <path>" when the file is
  // missing, is not a regular file or cannot be opened (on Windows: also while another
  // program holds it open, since it is opened with no sharing, and it stays so while the
  // InputFile lives).
  virtual std::unique_ptr<InputFile> OpenForReading(const std::string& path);

  // Do `picturePath` and the directory entry `outputPath` (a link there not followed) name one
  // and the same file? False when either is missing.
  virtual bool IsSameFile(const std::string& picturePath, const std::string& outputPath);

  // The steps of ReplaceFile. Each returns -1 (kNoFile, or false) on failure, the reason left
  // in errno (in GetLastError() on Windows).
  // May `path` be replaced? False for a folder, a FIFO, socket or device, or an existing file
  // we may not write to.
  virtual bool MayReplace(const std::string& path);
  // Creates a new, empty temporary file beside `targetPath`, with the permission bits (and,
  // where the system allows, the owner and group) of the file at `targetPath`, if any. Where
  // nothing is at `targetPath` yet and the system can give a file its name later (Linux's
  // O_TMPFILE), it has none yet and `tempPath` is left empty, so that even a killed program or
  // a power cut leaves nothing behind; otherwise it is named by TempFilePath and `tempPath`
  // says where.
  virtual FileHandle CreateTempFile(const std::string& targetPath, std::string& tempPath);
  // Gives a temporary file created without a name one by TempFilePath (stored in `tempPath`),
  // the last step before it is closed and renamed into place; or, where nothing is at
  // `targetPath` yet, that name itself, so that `tempPath` is `targetPath` and no rename is
  // needed. A file with a name keeps it.
  virtual int NameTempFile(FileHandle file, const std::string& targetPath, std::string& tempPath);
  // Writes up to `size` bytes; returns how many were written.
  virtual std::ptrdiff_t Write(FileHandle file, const void* data, std::size_t size);
  virtual int Close(FileHandle file);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Remove(const std::string& path);
};

FileSystem& DefaultFileSystem();

// A fresh name for a temporary file beside `targetPath`, saying whose it is:
// ".~brindlewick-HOST-PID-START-RANDOM" (temp_file_names.h), so that the next run can remove
// it should this one be killed before its rename. Where that would make the path longer than
// Windows' 259 characters and the target's own, it is "~" and random letters and digits, no
// longer than the target's file name (4 to 12 characters), so that wherever the target's path
// fits the system's length limits, the temporary file's path fits too.
std::string TempFilePath(const std::string& targetPath);

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`; first, once
// for each folder in a process, the temporary files killed runs of this computer left there
// are removed (leftover_temp_files.h). On failure,
// and on an interruption (see pending_temp_file.h), the temporary file is removed, whatever was at `path` is left as it was, and a ConvertError
// is raised: "Cannot create file <path>" when the file cannot be created or put in place,
// "Stream write error" when it cannot be written whole. A symbolic link at `path` is itself
// replaced; the file it points to is never written.
void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, FileSystem& fs = DefaultFileSystem());

// A file to write: its path and its whole content.
struct OutputFile {
  std::string path;
  std::vector<uint8_t> bytes;
};

// Replaces every file of `files` as ReplaceFile does, each atomically. Each is checked first,
// so that one that may not be replaced (a folder in its place) refuses them all with "Cannot
// create file" rather than leaving the ones before it written; all but `checked`, a path the
// caller has just asked MayReplace of itself (the walk asks it of its output before it reads
// the picture), which is not asked again.
void ReplaceFiles(std::span<const OutputFile> files, FileSystem& fs = DefaultFileSystem(), const std::string& checked = {});

}  // namespace brindlewick
