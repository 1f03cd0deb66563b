#include "convert/files/captured_outputs.h"

namespace brindlewick {

FileHandle CapturedOutputs::CreateTempFile(const std::string& targetPath, std::string& tempPath) {
  tempPath.clear();
  outputs_.push_back({targetPath, {}});
  return static_cast<FileHandle>(outputs_.size() - 1);
}

// The "temporary file" is the output itself: no rename follows.
int CapturedOutputs::NameTempFile(FileHandle, const std::string& targetPath, std::string& tempPath) {
  tempPath = targetPath;
  return 0;
}

std::ptrdiff_t CapturedOutputs::Write(FileHandle file, const void* data, std::size_t size) {
  std::vector<uint8_t>& bytes = outputs_.at(static_cast<std::size_t>(file)).bytes;
  const auto* begin = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), begin, begin + size);
  return static_cast<std::ptrdiff_t>(size);
}

}  // namespace brindlewick
