#include "ui/win32/entry_tool_tips.h"

#include <commctrl.h>

namespace brindlewick {

EntryToolTips::EntryToolTips(HWND list)
    : list_(list),
      tip_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, list, nullptr,
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(list, GWLP_HINSTANCE)), nullptr)) {
  // The whole list is one tool whose text is asked of the list (TTN_GETDISPINFO) each time.
  TOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = list_;
  tool.uId = reinterpret_cast<UINT_PTR>(list_);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  if (tip_) {
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Long paths wrap rather than run off the screen.
    SendMessageA(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
  }
  SetWindowSubclass(list_, &EntryToolTips::ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

EntryToolTips::~EntryToolTips() {
  RemoveWindowSubclass(list_, &EntryToolTips::ListProc, 1);
  if (tip_) DestroyWindow(tip_);
}

void EntryToolTips::Track(LPARAM mousePosition) {
  const LRESULT hit = SendMessageA(list_, LB_ITEMFROMPOINT, 0, mousePosition);
  const int row = HIWORD(hit) == 0 ? static_cast<int>(LOWORD(hit)) : -1;
  if (row == hoveredRow_) return;
  hoveredRow_ = row;
  text_.clear();
  if (row >= 0) {
    // The entry as the list shows it, control characters as symbols.
    const LRESULT length = SendMessageW(list_, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length != LB_ERR) {
      text_.assign(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(list_, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text_.data()));
      text_.resize(static_cast<std::size_t>(length));
    }
  }
  // A tip shown for the entry before goes, so that the new entry's comes up in its place.
  if (tip_) SendMessageA(tip_, TTM_POP, 0, 0);
}

LRESULT CALLBACK EntryToolTips::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  auto* tips = reinterpret_cast<EntryToolTips*>(self);
  if (message == WM_MOUSEMOVE) tips->Track(lParam);
  if (message == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    if (info->hdr.hwndFrom == tips->tip_ && info->hdr.code == TTN_GETDISPINFOW) {
      info->lpszText = const_cast<wchar_t*>(tips->text_.c_str());
      return 0;
    }
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace brindlewick
