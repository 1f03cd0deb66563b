#pragma once

// A file system that keeps in memory every file a conversion writes: for the command line's
// `-o -`, whose bytes are built completely, as for a file, and only then go to standard
// output, so that a failed conversion writes nothing there; and for running the whole walk in
// memory. Reading goes to the file system underneath.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "convert/files/file_io.h"

namespace brindlewick {

class CapturedOutputs : public FileSystem {
 public:
  explicit CapturedOutputs(FileSystem& files) : files_(files) {}

  // The files written, in order, each complete.
  const std::vector<OutputFile>& Outputs() const { return outputs_; }

  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override { return files_.OpenForReading(path); }
  // Nothing is written beside the picture, so the picture is never the output.
  bool IsSameFile(const std::string&, const std::string&) override { return false; }
  bool MayReplace(const std::string&) override { return true; }
  FileHandle CreateTempFile(const std::string& targetPath, std::string& tempPath) override;
  int NameTempFile(FileHandle, const std::string& targetPath, std::string& tempPath) override;
  std::ptrdiff_t Write(FileHandle file, const void* data, std::size_t size) override;
  int Close(FileHandle) override { return 0; }
  int Rename(const std::string&, const std::string&) override { return 0; }
  int Remove(const std::string&) override { return 0; }

 private:
  FileSystem& files_;
  std::vector<OutputFile> outputs_;
};

}  // namespace brindlewick
