#include "ui/win32/win32_message_boxes.h"

#include <windows.h>

namespace brindlewick {

void Win32MessageBoxes::Show(const MessageBoxRequest& request) {
  const UINT icon = request.icon == MessageIcon::kError ? MB_ICONERROR : 0;
  MessageBoxA(GetActiveWindow(), request.text.c_str(), request.caption.c_str(), MB_OK | icon);
}

}  // namespace brindlewick
