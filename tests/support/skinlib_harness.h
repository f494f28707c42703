// What the skin library tests share: the built SkinH_EL.dll loaded as the program loads it,
// the shipped skins, a window built like the program's main window, real mouse input and
// colour checks on screen captures.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "skinlib/attach_res.h"
#include "skinlib/skin_file.h"
#include "tests/support/folders.h"
#include "tests/support/keys.h"
#include "tests/support/win_test.h"

namespace skintest {

using AttachFn = zt::skinlib::AttachResFn;

inline AttachFn LoadAttach() {
  static HMODULE lib = LoadLibraryA((zt::test::BinDir() + "\\SkinH_EL.dll").c_str());
  if (!lib) return nullptr;
  return reinterpret_cast<AttachFn>(reinterpret_cast<void*>(GetProcAddress(lib, "SkinH_AttachRes")));
}

// The shipped skin file n, read from the source tree (Wine maps Z: to /).
inline std::string SkinBytes(int n) {
  char name[16];
  wsprintfA(name, "skins/%02d.she", n);
  return zt::test::ReadFileBytes(zt::test::SourcePath(name));
}

inline zt::skinlib::SkinValues SkinOf(int n) {
  std::string bytes = SkinBytes(n);
  zt::skinlib::SkinValues v;
  EXPECT_TRUE(zt::skinlib::ReadSkinFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), v)) << n;
  return v;
}

inline int AttachSkin(int n) {
  std::string bytes = SkinBytes(n);
  return LoadAttach()(bytes.data(), static_cast<int>(bytes.size()), "", 0, 0, 0);
}

inline COLORREF Ref(const zt::skinlib::Rgb& c) { return RGB(c.r, c.g, c.b); }

// The colour a vertical gradient has at row y of rows rows.
inline COLORREF GradientAt(const zt::skinlib::Gradient& g, int y, int rows) {
  int t = static_cast<int>((y + 0.5) / rows * 256);
  auto ch = [&](int a, int b) { return (a * (256 - t) + b * t) >> 8; };
  return RGB(ch(g.top.r, g.bottom.r), ch(g.top.g, g.bottom.g), ch(g.top.b, g.bottom.b));
}

inline bool Near(COLORREF a, COLORREF b, int tolerance = 3) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

inline std::string Hex(COLORREF c) {
  char s[16];
  wsprintfA(s, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return s;
}

// A rectangle of a window or child, relative to the top-left corner of the top-level window.
inline RECT RectIn(HWND top, HWND w, bool client) {
  RECT t, r;
  GetWindowRect(top, &t);
  if (client) {
    GetClientRect(w, &r);
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  } else {
    GetWindowRect(w, &r);
  }
  OffsetRect(&r, -t.left, -t.top);
  return r;
}

// Real input, as a user gives it: the pointer moves (until it stands there) and the button goes
// down on the screen.
inline void MoveMouse(int x, int y) { zt::test::MovePointer(POINT{x, y}); }
inline void MouseButton(bool down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof in);
}

// Waits until the pixel at (x, y) of the top-level window's screen area satisfies ok.
template <typename Ok>
bool WaitForPixel(HWND top, int x, int y, Ok ok, COLORREF* last = nullptr, int timeout_ms = 5000) {
  COLORREF seen = 0;
  bool r = zt::test::WaitUntil(
      [&] {
        zt::test::Capture c = zt::test::CaptureWindow(top);
        if (x >= c.width || y >= c.height) return false;
        seen = c.at(x, y);
        return ok(seen);
      },
      timeout_ms);
  if (last) *last = seen;
  return r;
}
inline bool WaitForColour(HWND top, int x, int y, COLORREF want, int tolerance = 3, COLORREF* last = nullptr) {
  return WaitForPixel(top, x, y, [&](COLORREF c) { return Near(c, want, tolerance); }, last);
}

// A window made like the program's main window: 255 x 138, caption and close button only,
// button-face background, a push button, a sunken edit box and a self-painting label that
// asks its parent for colours, all in the default GUI font.
class MainLookalike {
 public:
  static constexpr int kWidth = 255, kHeight = 138;

  static constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

  MainLookalike(const char* title = "Zelvotap   By：Tolvey", int x = -1, int y = -1, DWORD style = kStyle) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "SkinTestMain";
    RegisterClassA(&wc);
    wc.lpfnWndProc = LabelProc;
    wc.hIcon = nullptr;
    wc.lpszClassName = "SkinTestLabel";
    RegisterClassA(&wc);

    if (x < 0) x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    if (y < 0) y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    window_ = CreateWindowExA(0, "SkinTestMain", title, style, x, y, kWidth, kHeight, nullptr, nullptr, inst, this);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    button_ = Child(0, "BUTTON", "设置", BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE | WS_TABSTOP, 152, 40,
                    56, 24, font);
    edit_ = Child(WS_EX_CLIENTEDGE, "EDIT", "", ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP, 32, 40, 96, 24, font);
    label_ = Child(0, "SkinTestLabel", "已经运行：3秒", 0, 24, 88, 152, 16, font);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
    // Activation moves the focus, so tests set theirs only once the window is in front.
    zt::test::WaitUntil([&] { return GetForegroundWindow() == window_ && GetActiveWindow() == window_; });
  }
  ~MainLookalike() {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  MainLookalike(const MainLookalike&) = delete;
  MainLookalike& operator=(const MainLookalike&) = delete;

  HWND get() const { return window_; }
  HWND button() const { return button_; }
  HWND edit() const { return edit_; }
  HWND label() const { return label_; }
  int clicks() const { return clicks_; }
  int closeRequests() const { return closeRequests_; }
  // How many WM_SYSCOMMAND of this kind (SC_MAXIMIZE, ...) the window was given.
  int commands(WPARAM sc) const { return commands_[(sc & 0xFFF0) >> 4 & 0xFFF]; }
  bool destroyed() const { return !IsWindow(window_); }

 private:
  HWND Child(DWORD ex, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, HFONT font) {
    HWND c = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return c;
  }

  static LRESULT CALLBACK MainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrA(w, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<MainLookalike*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    switch (msg) {
      case WM_COMMAND:
        if (self && HIWORD(wp) == BN_CLICKED) ++self->clicks_;
        return 0;
      case WM_CLOSE:
        if (self) ++self->closeRequests_;
        break;
      case WM_SYSCOMMAND:
        if (self) ++self->commands_[(wp & 0xFFF0) >> 4 & 0xFFF];
        break;
      // Unskinned, the program's own answers: button face and black for labels, white edit box.
      case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(0, 0, 0));
        SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      case WM_CTLCOLOREDIT:
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(0, 0, 0));
        SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    return DefWindowProcA(w, msg, wp, lp);
  }

  static LRESULT CALLBACK LabelProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_SETFONT:
        SetPropA(w, "font", reinterpret_cast<HANDLE>(wp));
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        zt::PaintDc paint(w);
        HDC dc = paint.get();
        RECT r;
        GetClientRect(w, &r);
        SetTextColor(dc, RGB(0, 0, 0));
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(GetParent(w), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w)));
        FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        zt::Selection font(dc, GetPropA(w, "font"));
        SetBkMode(dc, TRANSPARENT);
        char text[64];
        int n = GetWindowTextA(w, text, sizeof text);
        DrawTextA(dc, text, n, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return 0;
      }
      case WM_NCDESTROY:
        RemovePropA(w, "font");
        break;
    }
    return DefWindowProcA(w, msg, wp, lp);
  }

  HWND window_ = nullptr, button_ = nullptr, edit_ = nullptr, label_ = nullptr;
  int clicks_ = 0, closeRequests_ = 0;
  int commands_[0x1000] = {};
};

// The visible dialog of this thread, if any: a message box shown by MessageBoxA.
inline HWND FindThreadDialog() {
  HWND box = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM out) WINAPI -> BOOL {
        if (zt::test::ClassOf(w) == "#32770" && IsWindowVisible(w)) {
          *reinterpret_cast<HWND*>(out) = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&box));
  return box;
}

// Shows a message box from this thread (the box belongs to the thread that attached) and calls
// inspect(box) from a timer inside the box's own loop until it returns true or the time is up;
// then the box is closed. True when inspect was satisfied.
class MessageBoxProbe {
 public:
  template <typename Inspect>
  static bool Run(HWND owner, const char* text, const char* title, UINT type, Inspect inspect,
                  int timeout_ms = 10000) {
    std::function<bool(HWND)> f = inspect;
    State s{&f, GetTickCount() + timeout_ms, false};
    current_ = &s;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    MessageBoxA(owner, text, title, type);
    KillTimer(nullptr, timer);
    current_ = nullptr;
    return s.ok;
  }

 private:
  struct State {
    std::function<bool(HWND)>* inspect;
    DWORD deadline;
    bool ok;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    State* s = current_;
    HWND box = FindThreadDialog();
    if (!s || !box) return;
    bool done = !s->ok && (*s->inspect)(box);
    if (done) s->ok = true;
    if (s->ok || GetTickCount() > s->deadline) PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  static inline State* current_ = nullptr;
};

// Window-relative rectangle of a caption button (HTCLOSE, HTMAXBUTTON, ...), found by hit
// testing across the caption's middle row and then down the button's middle column.
inline RECT CaptionButtonOf(HWND top, LRESULT code) {
  RECT wr, cr;
  GetWindowRect(top, &wr);
  GetClientRect(top, &cr);
  MapWindowPoints(top, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  auto hit = [&](int x, int y) { return SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == code; };
  RECT found{0, 0, 0, 0};
  int row = (wr.top + cr.top) / 2;
  for (int x = wr.left; x < wr.right; ++x) {
    if (!hit(x, row)) continue;
    if (found.right == 0) found.left = x;
    found.right = x + 1;
  }
  if (found.right == 0) return found;
  int column = (found.left + found.right) / 2;
  found.top = found.bottom = row;
  while (found.top > wr.top && hit(column, found.top - 1)) --found.top;
  while (found.bottom < cr.top && hit(column, found.bottom)) ++found.bottom;
  OffsetRect(&found, -wr.left, -wr.top);
  return found;
}
inline RECT CloseButtonOf(HWND top) { return CaptionButtonOf(top, HTCLOSE); }

// A visible menu window (class #32768) anywhere on the desktop, 0 when none is shown.
inline HWND VisibleMenuWindow() {
  for (HWND m = FindWindowExA(nullptr, nullptr, "#32768", nullptr); m; m = FindWindowExA(nullptr, m, "#32768", nullptr))
    if (IsWindowVisible(m)) return m;
  return nullptr;
}

// The rows of a message box's text against the band it sits in (from the client's top to the
// footer strip), read from the screen: the space above it and below; -1 where there is no text.
struct TextMargins {
  int above = -1, below = -1;
};
inline TextMargins BoxTextMargins(HWND box, const zt::skinlib::SkinValues& v) {
  const zt::test::Capture c = zt::test::CaptureWindow(box);
  const RECT bc = RectIn(box, box, true);
  const COLORREF back = Ref(v.boxBackground);
  int footer = bc.bottom;
  for (int y = bc.top; y < bc.bottom; ++y)
    if (!Near(c.at(bc.left + 3, y), back, 2)) {
      footer = y;
      break;
    }
  int first = -1, last = -1;
  for (int y = bc.top; y < footer; ++y)
    for (int x = bc.left; x < bc.right; ++x)
      if (!Near(c.at(x, y), back, 24)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  if (first < 0) return {};
  return {first - static_cast<int>(bc.top), footer - last - 1};
}

}  // namespace skintest
