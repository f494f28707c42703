#include "app/label.h"

#include <string>

#include "app/cp936_window_text.h"
#include "base/handles.h"
#include "base/window_proc.h"
#include "base/wide_text.h"

namespace zt::app {
namespace {

constexpr const wchar_t* kLabelClass = L"ZelvotapLabel";
constexpr const wchar_t* kTransLabelClass = L"ZelvotapTransLabel";

HBRUSH AskParentColours(HWND w, HDC dc) {
  return reinterpret_cast<HBRUSH>(
      SendMessageA(GetParent(w), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w)));
}

void DrawLabelText(HWND w, HDC dc, const RECT& r, HFONT f) {
  Selection font(dc, f);
  SetBkMode(dc, TRANSPARENT);
  std::wstring text = WindowTextWide(w);
  // On one line a line break is no character to show; some fonts would draw it as a box.
  std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
  RECT tr = r;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &tr, kLabelTextFlags);
}

// Painted into a memory bitmap first, so a label that is refreshed on every click tick
// does not flicker.
void PaintLabel(HWND w, HFONT font) {
  PaintDc paint(w);
  HDC dc = paint.get();
  RECT r;
  GetClientRect(w, &r);
  MemoryDc memory(CreateCompatibleDC(dc));
  Bitmap bmp(CreateCompatibleBitmap(dc, r.right, r.bottom));
  Selection picture(memory.get(), bmp.get());
  HDC mem = memory.get();
  SetTextColor(mem, RGB(0, 0, 0));
  HBRUSH fill = AskParentColours(w, mem);
  FillRect(mem, &r, fill ? fill : GetSysColorBrush(COLOR_BTNFACE));
  DrawLabelText(w, mem, r, font);
  BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
}

// Only the letters: what lies beneath shows around and between them.
void PaintTransLabel(HWND w, HFONT font) {
  PaintDc paint(w);
  HDC dc = paint.get();
  SetTextColor(dc, RGB(0, 0, 0));
  AskParentColours(w, dc);
  RECT r;
  GetClientRect(w, &r);
  DrawLabelText(w, dc, r, font);
}

// What both kinds share: the font WM_SETFONT gives, the sender's to keep and free.
struct LabelState {
  HFONT font = nullptr;

  LRESULT CommonMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;  // the paint draws all there is to draw
      case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wp);
        if (LOWORD(lp)) InvalidateRect(w, nullptr, TRUE);
        return 0;
      case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font);
    }
    return DefWindowProcW(w, msg, wp, lp);
  }
};

struct OpaqueLabel : LabelState {
  LRESULT OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return CommonMessage(w, msg, wp, lp);
    PaintLabel(w, font);
    return 0;
  }
};

struct TransparentLabel : LabelState {
  LRESULT OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return CommonMessage(w, msg, wp, lp);
    PaintTransLabel(w, font);
    return 0;
  }
};

}  // namespace

bool RegisterLabelClasses(HINSTANCE instance) {
  return WindowProcOf<OpaqueLabel>::RegisterClassOnce(instance, kLabelClass, GetSysColorBrush(COLOR_BTNFACE)) &&
         WindowProcOf<TransparentLabel>::RegisterClassOnce(instance, kTransLabelClass,
                           static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
}

HWND CreateLabel(HWND parent, int id, int x, int y, int w, int h, const char* text) {
  return CreateWindowExW(0, kLabelClass, Cp936ToWide(text).c_str(), WS_CHILD, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

HWND CreateTransLabel(HWND parent, int id, int x, int y, int w, int h, const char* text) {
  return CreateWindowExW(WS_EX_TRANSPARENT, kTransLabelClass, Cp936ToWide(text).c_str(), WS_CHILD, x, y, w, h,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                         nullptr);
}

void SetLabelCaption(HWND label, const std::string& text) {
  SetWindowTextCp936(label, text);
  InvalidateRect(label, nullptr, FALSE);
}

}  // namespace zt::app
