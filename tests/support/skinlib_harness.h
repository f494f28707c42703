// What the skin library tests share: the built SkinH_EL.dll loaded as the program loads it,
// the shipped skins, the program's main window itself, real mouse input and colour checks on
// screen captures.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/layout.h"
#include "app/main_window.h"
#include "base/window_proc.h"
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

// What a window is sent (a button's click, a close request, a system command), counted by a
// hook on this thread: the same counts whatever procedure the window has.
class SentMessages {
 public:
  explicit SentMessages(HWND w) : window_(w) {
    if (Live().empty()) Hook() = SetWindowsHookExA(WH_CALLWNDPROC, Note, nullptr, GetCurrentThreadId());
    Live().push_back(this);
  }
  ~SentMessages() {
    Live().erase(std::find(Live().begin(), Live().end(), this));
    if (Live().empty() && Hook()) UnhookWindowsHookEx(std::exchange(Hook(), nullptr));
  }
  SentMessages(const SentMessages&) = delete;
  SentMessages& operator=(const SentMessages&) = delete;

  int clicks() const { return clicks_; }
  int closeRequests() const { return closeRequests_; }
  // How many WM_SYSCOMMAND of this kind (SC_MAXIMIZE, ...) the window was given.
  int commands(WPARAM sc) const { return commands_[Index(sc)]; }

 private:
  static size_t Index(WPARAM sc) { return (sc & 0xFFF0) >> 4 & 0xFFF; }
  static std::vector<SentMessages*>& Live() {
    static std::vector<SentMessages*> live;
    return live;
  }
  static HHOOK& Hook() {
    static HHOOK hook;
    return hook;
  }
  static LRESULT CALLBACK Note(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION) {
      const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
      for (SentMessages* s : Live()) {
        if (s->window_ != m->hwnd) continue;
        if (m->message == WM_COMMAND && HIWORD(m->wParam) == BN_CLICKED) ++s->clicks_;
        if (m->message == WM_CLOSE) ++s->closeRequests_;
        if (m->message == WM_SYSCOMMAND) ++s->commands_[Index(m->wParam)];
      }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }

  HWND window_;
  int clicks_ = 0, closeRequests_ = 0;
  int commands_[0x1000] = {};
};

// Shows w in front and waits until it is active: activation moves the focus, so tests set
// theirs only once the window is in front.
inline void BringToFront(HWND w) {
  ShowWindow(w, SW_SHOW);
  SetForegroundWindow(w);
  UpdateWindow(w);
  zt::test::WaitUntil([&] { return GetForegroundWindow() == w && GetActiveWindow() == w; });
}

// The program's own main window, loaded as the program loads it, with none of its events
// wired (no skin of its own, no hotkeys, a click on 设置 runs nothing), moved to (x, y): the
// caption and close button only, the push button 设置, the edit box and the self-painting
// labels that ask their parent for colours. A title replaces the program's.
class MainWindow {
 public:
  static constexpr int kWidth = zt::app::kMainWidth, kHeight = zt::app::kMainHeight;

  explicit MainWindow(const char* title = nullptr, int x = -1, int y = -1) {
    const std::vector<HWND> before = MainWindows();
    if (!zt::app::LoadMainWindow(zt::app::MainWindowEvents{})) return;
    for (HWND w : MainWindows())
      if (std::find(before.begin(), before.end(), w) == before.end()) window_ = w;
    if (!window_) return;
    sent_.emplace(window_);
    if (title) SetWindowTextA(window_, title);
    if (x >= 0 && y >= 0) SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    BringToFront(window_);
  }
  ~MainWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
    // The program's window ends the program's loop when it goes: a box shown later in this
    // test would close at once.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND get() const { return window_; }
  HWND button() const { return Control(zt::app::ControlId::Button1); }
  HWND edit() const { return Control(zt::app::ControlId::EditBox1); }
  // The label the run's elapsed time shows in.
  HWND label() const { return Control(zt::app::ControlId::Label2); }
  int clicks() const { return sent_ ? sent_->clicks() : 0; }
  int closeRequests() const { return sent_ ? sent_->closeRequests() : 0; }
  bool destroyed() const { return !IsWindow(window_); }

 private:
  HWND Control(zt::app::ControlId id) const {
    return GetDlgItem(window_, zt::app::kFirstControlId + static_cast<int>(id));
  }
  // The program's main windows on this thread.
  static std::vector<HWND> MainWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) WINAPI -> BOOL {
          if (zt::test::ClassOf(w) == "ZelvotapMain") reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }

  HWND window_ = nullptr;
  std::optional<SentMessages> sent_;
};

// A frame of the main window's size and style with more caption boxes (minimise, maximise),
// which the program's window never has: the program's one window procedure (base/
// window_proc.h) over a state that leaves every message to the default handling.
class BoxedFrame {
 public:
  static constexpr DWORD kMainStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

  BoxedFrame(DWORD boxes, int x, int y) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    if (!Proc::RegisterClassOnce(inst, L"SkinTestBoxedFrame", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))) return;
    window_ = CreateWindowExW(0, L"SkinTestBoxedFrame", L"Zelvotap", kMainStyle | boxes, x, y, MainWindow::kWidth,
                              MainWindow::kHeight, nullptr, nullptr, inst, nullptr);
    if (!window_) return;
    sent_.emplace(window_);
    BringToFront(window_);
  }
  ~BoxedFrame() {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  BoxedFrame(const BoxedFrame&) = delete;
  BoxedFrame& operator=(const BoxedFrame&) = delete;

  HWND get() const { return window_; }
  int commands(WPARAM sc) const { return sent_ ? sent_->commands(sc) : 0; }
  bool destroyed() const { return !IsWindow(window_); }

 private:
  struct State {
    LRESULT OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, msg, wp, lp); }
  };
  using Proc = zt::WindowProcOf<State>;

  HWND window_ = nullptr;
  std::optional<SentMessages> sent_;
};

// Sets every property the window carries under a name (not an atom) to value, as another
// program can; the number set.
inline int OverwriteProperties(HWND w, HANDLE value) {
  std::vector<std::string> names;
  EnumPropsExA(
      w,
      [](HWND, LPSTR name, HANDLE, ULONG_PTR out) WINAPI -> BOOL {
        if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF) reinterpret_cast<std::vector<std::string>*>(out)->push_back(name);
        return TRUE;
      },
      reinterpret_cast<ULONG_PTR>(&names));
  int set = 0;
  for (const std::string& name : names) set += SetPropA(w, name.c_str(), value) != FALSE;
  return set;
}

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
