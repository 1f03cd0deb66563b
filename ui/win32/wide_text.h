#pragma once

#include <windows.h>

#include <string>

namespace brindlewick {

// Text in the system's ANSI code page (paths and messages, as the conversion keeps them) as
// the UTF-16 that Windows' wide-character calls draw.
inline std::wstring WideText(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

}  // namespace brindlewick
