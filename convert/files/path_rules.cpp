#include "convert/files/path_rules.h"

#include "convert/files/path_chars.h"

namespace brindlewick {
namespace {

struct NameParts {
  std::size_t nameStart = 0;                    // where the file-name part starts
  std::size_t lastDot = std::string_view::npos;  // its last ".", if it has one
};

// One walk from the start, a character at a time, since in a two-byte code page only the
// start can tell where a character begins.
NameParts SplitPath(std::string_view path) {
  NameParts parts;
  for (std::size_t at = 0; at < path.size(); at += path_chars::CharacterLength(path, at)) {
    if (path_chars::IsDelimiter(path[at])) {
      parts.nameStart = at + 1;
      parts.lastDot = std::string_view::npos;
    } else if (path[at] == '.') {
      parts.lastDot = at;
    }
  }
  return parts;
}

}  // namespace

std::size_t FileNamePartStart(std::string_view path) { return SplitPath(path).nameStart; }

std::string_view FileNamePart(std::string_view path) { return path.substr(FileNamePartStart(path)); }

std::string_view WithoutExtension(std::string_view path) {
  const NameParts parts = SplitPath(path);
  return parts.lastDot == std::string_view::npos ? path : path.substr(0, parts.lastDot);
}

}  // namespace brindlewick
