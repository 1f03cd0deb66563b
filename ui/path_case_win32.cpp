#include <windows.h>

#include "ui/path_case.h"

namespace brindlewick {

// The path's characters in the system's ANSI code page (two-byte characters and all), lowered
// by the system's own table, the one its file names ignore case by.
PathKey CaseFoldedKey(std::string_view path) {
  if (path.empty()) return {};
  const int size = static_cast<int>(path.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, path.data(), size, nullptr, 0);
  PathKey key(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), size, key.data(), length);
  CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
  return key;
}

}  // namespace brindlewick
