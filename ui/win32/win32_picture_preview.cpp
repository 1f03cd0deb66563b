#include "ui/win32/win32_picture_preview.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "ui/win32/resource_ids.h"

namespace brindlewick {
namespace {

// Paints `width` x `height` pixels of 0x00RRGGBB values, rows top first, into `box`, enlarged
// by whole steps so that small pictures keep sharp square pixels, or shrunk to fit.
void PaintPixels(HDC dc, const RECT& box, int64_t width, int64_t height, const std::vector<uint32_t>& pixels) {
  const int boxWidth = box.right - box.left;
  const int boxHeight = box.bottom - box.top;
  if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  int drawnWidth, drawnHeight;
  const int steps = std::min(boxWidth / w, boxHeight / h);
  if (steps >= 1) {
    drawnWidth = w * steps;
    drawnHeight = h * steps;
  } else {
    const double scale = std::min(static_cast<double>(boxWidth) / w, static_cast<double>(boxHeight) / h);
    drawnWidth = std::max(1, static_cast<int>(w * scale));
    drawnHeight = std::max(1, static_cast<int>(h * scale));
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, steps >= 1 ? COLORONCOLOR : HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, box.left + (boxWidth - drawnWidth) / 2, box.top + (boxHeight - drawnHeight) / 2, drawnWidth,
                drawnHeight, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

std::vector<uint32_t> PicturePixels(const Bitmap& picture) {
  std::vector<uint32_t> pixels(picture.argb.size());
  std::transform(picture.argb.begin(), picture.argb.end(), pixels.begin(), [](uint32_t argb) { return argb & 0xFFFFFF; });
  return pixels;
}

// Set sprite pixels black on white.
std::vector<uint32_t> SpritePixels(const MonochromeBitmap& sprite) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(sprite.width * sprite.height));
  for (int64_t y = 0; y < sprite.height; ++y) {
    for (int64_t x = 0; x < sprite.width; ++x) {
      pixels[static_cast<std::size_t>(y * sprite.width + x)] = SpritePixelSet(sprite, x, y) ? 0x000000 : 0xFFFFFF;
    }
  }
  return pixels;
}

// The dialog's text for the highlighted file: one full path, or nothing for a folder or for
// several files.
std::string HighlightedPath(HWND dialog) {
  const LRESULT length = SendMessageA(dialog, CDM_GETFILEPATH, 0, 0);
  if (length <= 0) return {};
  std::string path(static_cast<std::size_t>(length) + 1, '\0');
  if (SendMessageA(dialog, CDM_GETFILEPATH, static_cast<WPARAM>(path.size()), reinterpret_cast<LPARAM>(path.data())) <= 0) {
    return {};
  }
  path.resize(path.find('\0'));
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return path;
}

// Grows the buffer for the chosen names before the choice is made, so that any selection fits:
// the folder, every name with its quotes or NUL, and the closing NULs.
void MakeRoomForSelection(HWND dialog, OpenDialogState& state) {
  const LRESULT spec = SendMessageA(dialog, CDM_GETSPEC, 0, 0);
  const LRESULT folder = SendMessageA(dialog, CDM_GETFOLDERPATH, 0, 0);
  if (spec <= 0 || folder < 0) return;
  const std::size_t needed = static_cast<std::size_t>(spec) + static_cast<std::size_t>(folder) + 16;
  if (needed <= state.request->nMaxFile) return;
  std::vector<char> larger(needed * 2, '\0');
  std::copy_n(state.request->lpstrFile, state.request->nMaxFile, larger.begin());
  state.UseBuffer(std::move(larger));
}

// The name typed into the dialog's file name box (cmb13, or edt1 in older dialogs) as a full
// path, when it names one existing file; empty otherwise (several quoted names, a folder).
std::string TypedPath(HWND dialog, HWND box) {
  char typed[MAX_PATH] = {};
  const int length = GetWindowTextA(box, typed, sizeof typed);
  if (length <= 0 || typed[0] == '"') return {};
  std::string path(typed, static_cast<std::size_t>(length));
  const bool absolute = path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos;
  if (!absolute) {
    char folder[MAX_PATH] = {};
    if (SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder)) <= 0) return {};
    std::string base(folder);
    if (!base.empty() && base.back() != '\\') base += '\\';
    path = base + path;
  }
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return path;
}

constexpr int kFileNameComboId = 0x47C;  // cmb13
constexpr int kFileNameEditId = 0x480;   // edt1

// Watches the dialog itself for typing in its file name box, which the hook is not told of.
LRESULT CALLBACK TypingWatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR child) {
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == kFileNameComboId && code == CBN_EDITCHANGE) || (id == kFileNameEditId && code == EN_CHANGE)) {
      auto* state = reinterpret_cast<OpenDialogState*>(GetWindowLongPtrA(reinterpret_cast<HWND>(child), GWLP_USERDATA));
      const std::string path = TypedPath(dialog, reinterpret_cast<HWND>(lParam));
      if (state && !path.empty()) state->preview.ShowFile(reinterpret_cast<HWND>(child), path);
    }
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, &TypingWatch, 1);
  return DefSubclassProc(dialog, message, wParam, lParam);
}

}  // namespace

void PicturePreview::ShowFile(HWND child, const std::string& path) {
  content_ = path.empty() ? PreviewContent{} : PreviewOfFile(path);
  SetDlgItemTextA(child, BRINDLEWICK_PREVIEW_SIZE_ID, content_.size.c_str());
  SetDlgItemTextA(child, BRINDLEWICK_PREVIEW_NOTE_ID, content_.note.c_str());
  InvalidateRect(GetDlgItem(child, BRINDLEWICK_PREVIEW_PICTURE_ID), nullptr, TRUE);
  InvalidateRect(GetDlgItem(child, BRINDLEWICK_PREVIEW_SPRITE_ID), nullptr, TRUE);
}

void PicturePreview::Draw(const DRAWITEMSTRUCT& item) const {
  FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FrameRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNSHADOW));
  RECT inside = item.rcItem;
  InflateRect(&inside, -2, -2);
  if (item.CtlID == BRINDLEWICK_PREVIEW_PICTURE_ID && content_.picture) {
    PaintPixels(item.hDC, inside, content_.picture->width, content_.picture->height, PicturePixels(*content_.picture));
  }
  if (item.CtlID == BRINDLEWICK_PREVIEW_SPRITE_ID && content_.sprite) {
    PaintPixels(item.hDC, inside, content_.sprite->width, content_.sprite->height, SpritePixels(*content_.sprite));
  }
}

UINT_PTR CALLBACK PicturePreviewHook(HWND child, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* request = reinterpret_cast<const OPENFILENAMEA*>(lParam);
    SetWindowLongPtrA(child, GWLP_USERDATA, request->lCustData);
    return TRUE;
  }
  auto* state = reinterpret_cast<OpenDialogState*>(GetWindowLongPtrA(child, GWLP_USERDATA));
  if (!state) return FALSE;
  if (message == WM_DRAWITEM) {
    state->preview.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    const auto* notice = reinterpret_cast<const OFNOTIFYA*>(lParam);
    if (notice->hdr.code == CDN_INITDONE) {
      SetWindowSubclass(GetParent(child), &TypingWatch, 1, reinterpret_cast<DWORD_PTR>(child));
    }
    if (notice->hdr.code == CDN_SELCHANGE) {
      HWND dialog = GetParent(child);
      MakeRoomForSelection(dialog, *state);
      state->preview.ShowFile(child, HighlightedPath(dialog));
    }
  }
  return FALSE;
}

}  // namespace brindlewick
