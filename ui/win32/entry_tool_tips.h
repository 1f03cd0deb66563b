#pragma once

#include <windows.h>

#include <string>

namespace brindlewick {

// Shows each entry of a list box whole as the tool tip of the entry under the mouse: long
// paths are cut off at the list's right edge and look alike there. The tip's text is asked
// for only when the tip is due.
class EntryToolTips {
 public:
  explicit EntryToolTips(HWND list);
  ~EntryToolTips();
  EntryToolTips(const EntryToolTips&) = delete;
  EntryToolTips& operator=(const EntryToolTips&) = delete;

  // The text the tip would show now: the entry under the mouse, or nothing.
  const std::wstring& Text() const { return text_; }

 private:
  static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  void Track(LPARAM mousePosition);

  HWND list_;
  HWND tip_;
  int hoveredRow_ = -1;
  std::wstring text_;
};

}  // namespace brindlewick
