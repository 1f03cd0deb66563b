// Brindlewick: the window program on Windows. Shows the main window, with the pictures named
// on the command line listed, and runs until it is closed.

#include <windows.h>
#include <objbase.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ui/win32/mainunit.h"
#include "ui/win32/win32_message_boxes.h"
#include "ui/win32/win32_picture_open_dialog.h"

namespace {

// A name relative to the current folder, made the full path the dialog would have given.
std::string FullPath(const char* name) {
  const DWORD size = GetFullPathNameA(name, 0, nullptr, nullptr);
  if (size == 0) return name;
  std::string path(size, '\0');
  path.resize(GetFullPathNameA(name, size, path.data(), nullptr));
  return path;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  // The shell's open dialog and the file list inside it are COM objects made for a window's
  // thread: a single-threaded apartment, started before anything else asks for another.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  struct ComEnd {
    bool started;
    ~ComEnd() {
      if (started) CoUninitialize();
    }
  } comEnd{SUCCEEDED(com)};
  try {
    brindlewick::TMainForm mainForm(instance, std::make_unique<brindlewick::Win32PictureOpenDialog>(instance),
                                    std::make_unique<brindlewick::Win32MessageBoxes>());
    // The pictures Explorer passes ("Open with"), in the ANSI code page as the C runtime
    // splits them, listed as if chosen in the dialog.
    std::vector<std::string> files;
    for (int i = 1; i < __argc; ++i) files.push_back(FullPath(__argv[i]));
    if (!files.empty()) mainForm.AddFiles(files);
    mainForm.Show(showCommand);
    return brindlewick::RunMessageLoop(mainForm.Handle());
  } catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), "Brindlewick", MB_OK | MB_ICONERROR);
    return 1;
  }
}
