#pragma once

// The files a run has written so far, so that a second FILE whose result would go to one of
// them (ship.png and ship.bmp both to ship.86s) is refused rather than replacing the first
// one's result.

#include <string>
#include <unordered_map>
#include <vector>

#include "convert/files/file_io.h"

namespace brindlewick::cli {

class BatchOutputs {
 public:
  explicit BatchOutputs(FileSystem& fs) : fs_(fs) {}

  // Whether `output` is a file this run has written from a FILE other than `file`: by another
  // spelling of its path or, where the file system ignores letter case, another case too.
  bool WrittenFromAnother(const std::string& file, const std::string& output);

  void Add(const std::string& file, const std::string& output);

 private:
  struct Written {
    std::string file, output;
  };
  FileSystem& fs_;
  // Keyed by the output's file name in lower case, so that only outputs that may be the same
  // file are asked of the file system.
  std::unordered_map<std::string, std::vector<Written>> written_;
};

}  // namespace brindlewick::cli
