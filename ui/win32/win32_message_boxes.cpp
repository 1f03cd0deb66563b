#include "ui/win32/win32_message_boxes.h"

#include <windows.h>

#include "ui/visible_text.h"
#include "ui/win32/wide_text.h"

namespace brindlewick {

void Win32MessageBoxes::Show(const MessageBoxRequest& request) {
  const UINT icon = request.icon == MessageIcon::kError ? MB_ICONERROR : 0;
  // Wide, so that control characters in a path can be shown as symbols.
  const std::wstring wide = WideText(request.text);
  const std::u16string shown = WithVisibleControls(std::u16string(wide.begin(), wide.end()));
  MessageBoxW(GetActiveWindow(), std::wstring(shown.begin(), shown.end()).c_str(), WideText(request.caption).c_str(),
              MB_OK | icon);
}

}  // namespace brindlewick
