#include "convert/files/file_io.h"

// The file layer on Windows, through the ANSI file functions: paths are byte strings in the
// system's ANSI code page, as the program receives them.

#include <windows.h>

#include <algorithm>
#include <utility>

#include "convert/common/convert_error.h"

namespace brindlewick {
namespace {

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle FromHandle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

class OpenFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

// At most this much goes to one ReadFile or WriteFile, whose counts are 32-bit.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

// The volume and index that identify an existing file or folder, read through a handle that
// asks for no access and shares everything, so that a file another program holds open is found
// too.
bool FileIdentity(const std::string& path, DWORD flags, BY_HANDLE_FILE_INFORMATION& info) {
  OpenFile file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr));
  return file.get() != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file.get(), &info);
}

class Win32InputFile final : public InputFile {
 public:
  Win32InputFile(HANDLE handle, uint64_t size) : file_(handle), size_(size) {}
  uint64_t Size() const override { return size_; }

  std::vector<uint8_t> ReadAt(uint64_t offset, std::size_t count) override {
    std::vector<uint8_t> bytes(BytesThere(offset, count));
    std::size_t got = 0;
    while (got < bytes.size()) {
      // The offset goes with each read, so that no file position is shared between reads.
      OVERLAPPED at{};
      const uint64_t position = offset + got;
      at.Offset = static_cast<DWORD>(position);
      at.OffsetHigh = static_cast<DWORD>(position >> 32);
      DWORD n = 0;
      const auto want = static_cast<DWORD>(std::min(bytes.size() - got, kMaxTransfer));
      if (!ReadFile(file_.get(), bytes.data() + got, want, &n, &at)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        throw ConvertError(messages::kStreamReadError);
      }
      if (n == 0) break;  // the file shrank since it was opened: take what is there
      got += n;
    }
    bytes.resize(got);
    return bytes;
  }

 private:
  OpenFile file_;
  uint64_t size_;
};

}  // namespace

bool FileSystem::IsSameFile(const std::string& picturePath, const std::string& outputPath) {
  // Names differing only in letter case, or in a trailing dot or space, name one file here.
  BY_HANDLE_FILE_INFORMATION picture, output;
  return FileIdentity(picturePath, 0, picture) && FileIdentity(outputPath, FILE_FLAG_OPEN_REPARSE_POINT, output) &&
         picture.dwVolumeSerialNumber == output.dwVolumeSerialNumber &&
         picture.nFileIndexHigh == output.nFileIndexHigh && picture.nFileIndexLow == output.nFileIndexLow;
}

std::unique_ptr<InputFile> FileSystem::OpenForReading(const std::string& path) {
  // No sharing: while another program holds the picture open we do not read it, and while we
  // read it no one writes to it.
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  OpenFile file(handle);
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS; devices and pipes are refused
  // here, as they would never end.
  LARGE_INTEGER size{};
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    throw ConvertError(messages::CannotOpenFile(path));
  }
  return std::make_unique<Win32InputFile>(file.release(), static_cast<uint64_t>(size.QuadPart));
}

bool FileSystem::MayReplace(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // nothing there yet
  // Not over a folder; and a read-only calculator file stays read-only, as it would be if we
  // wrote into it.
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

FileHandle FileSystem::CreateTempFile(const std::string& targetPath, std::string& tempPath) {
  // CREATE_NEW fails on a name that exists, so a free one is found by trying another.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TempFilePath(targetPath);
    // FILE_SHARE_DELETE lets an interruption remove it while it is open (pending_temp_file.h).
    const HANDLE file =
        CreateFileA(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      tempPath = std::move(candidate);
      return FromHandle(file);
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return kNoFile;
}

// Windows has no file without a name: it was named when it was created.
int FileSystem::NameTempFile(FileHandle, const std::string&, std::string&) { return 0; }

std::ptrdiff_t FileSystem::Write(FileHandle file, const void* data, std::size_t size) {
  DWORD written = 0;
  if (!WriteFile(ToHandle(file), data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &written, nullptr)) return -1;
  return static_cast<std::ptrdiff_t>(written);
}

int FileSystem::Close(FileHandle file) { return CloseHandle(ToHandle(file)) ? 0 : -1; }

// One rename that takes the old file's place, or fails and leaves it. ReplaceFileA would keep
// the old file's attributes, but some of its failures leave the target moved away unless a
// backup name is given; and no copy is allowed, since the temporary file sits in the target's
// folder.
int FileSystem::Rename(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : -1;
}

int FileSystem::Remove(const std::string& path) { return DeleteFileA(path.c_str()) ? 0 : -1; }

}  // namespace brindlewick
