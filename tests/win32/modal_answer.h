#pragma once

// Answers the next dialog or message box the test's own thread shows: a helper thread waits
// for it to appear (it only does inside the call that shows it, which then runs its own event
// loop), hands it to `answer`, and closes it with Cancel unless `answer` closed it, so that a
// failed step never leaves the test waiting.

#include <windows.h>

#include <functional>
#include <thread>

namespace brindlewick::test {

class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(HWND)> answer)
      : ownerThread_(GetCurrentThreadId()), thread_([this, answer = std::move(answer)] { Run(answer); }) {}
  ~ModalAnswer() { thread_.join(); }
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

 private:
  struct Search {
    DWORD thread;
    HWND found;
  };

  static BOOL CALLBACK FindDialog(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0) {
      search->found = window;
      return FALSE;
    }
    return TRUE;
  }

  void Run(const std::function<void(HWND)>& answer) const {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      Search search = {ownerThread_, nullptr};
      EnumThreadWindows(ownerThread_, &FindDialog, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        Sleep(200);  // until the dialog has finished setting itself up
        answer(search.found);
        if (IsWindow(search.found)) PostMessageA(search.found, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      Sleep(20);
    }
  }

  DWORD ownerThread_;
  std::thread thread_;
};

// The text of a window, or of the dialog's control `id`.
inline std::string TextOf(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

}  // namespace brindlewick::test
