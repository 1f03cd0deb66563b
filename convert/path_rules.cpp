#include "convert/path_rules.h"

namespace brindlewick {

std::size_t FileNamePartStart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string_view FileNamePart(std::string_view path) { return path.substr(FileNamePartStart(path)); }

std::string_view WithoutExtension(std::string_view path) {
  const std::size_t start = FileNamePartStart(path);
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || dot < start) return path;
  return path.substr(0, dot);
}

}  // namespace brindlewick
