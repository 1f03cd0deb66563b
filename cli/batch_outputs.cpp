#include "cli/batch_outputs.h"

#include <algorithm>

#include "convert/files/path_rules.h"

namespace brindlewick::cli {
namespace {

std::string LookupKey(const std::string& output) {
  std::string key(FileNamePart(output));
  std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return key;
}

}  // namespace

bool BatchOutputs::WrittenFromAnother(const std::string& file, const std::string& output) {
  const auto found = written_.find(LookupKey(output));
  if (found == written_.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(), [&](const Written& earlier) {
    // The same FILE named twice gives the same result again.
    return fs_.IsSameFile(earlier.output, output) && !fs_.IsSameFile(earlier.file, file);
  });
}

void BatchOutputs::Add(const std::string& file, const std::string& output) {
  written_[LookupKey(output)].push_back({file, output});
}

}  // namespace brindlewick::cli
