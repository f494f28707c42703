#include "app/main_window.h"

#include <atomic>
#include <functional>
#include <optional>

#include "app/click_run.h"
#include "app/edit_box.h"
#include "app/gui_font.h"
#include "app/hotkey_actions.h"
#include "app/label.h"
#include "app/timer_control.h"
#include "app/window_icons.h"
#include "base/high_contrast.h"
#include "base/look_change.h"
#include "base/wide_text.h"
#include "base/window_proc.h"
#include "runtime/api.h"

namespace zt::app {
namespace {

constexpr const wchar_t* kMainClass = L"ZelvotapMain";
// The window's own timer, restarted at each change of the system's look (the skin's subclass
// keeps one of its own, of another identifier).
constexpr UINT_PTR kFollowLookTimer = 0x4C4F;

// Only for the hotkey action threads, which hand a period to the main thread (through
// MainWindowHandle): they have no window to go by. Everything on the main thread reaches a
// window through the window it handles. Set at creation, cleared at WM_DESTROY.
std::atomic<HWND> g_main{nullptr};

const ControlSpec* SpecForChild(int childId) {
  int index = childId - kFirstControlId;
  return (index >= 0 && index < kControlCount) ? &kLayout[index] : nullptr;
}

// The client area holds every control of the layout. The outer size is the layout's, but
// where the system draws the frame (no skin, high contrast) a taller system caption, an
// accessibility setting, leaves too little room: the window then grows, rather than cut off
// the run's progress. (The skinned frame draws a caption band of its own height.)
void FitClientToLayout(HWND w, int dpi) {
  int bottom = 0;
  for (const ControlSpec& s : kLayout) {
    if (s.kind != ControlKind::Timer && s.y + s.height > bottom) bottom = s.y + s.height;
  }
  RECT client, outer;
  GetClientRect(w, &client);
  GetWindowRect(w, &outer);
  const int missing = ScaleToDpi(bottom, dpi) - client.bottom;
  if (missing <= 0) return;
  SetWindowPos(w, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + missing,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Everything of the window: attached at its first WM_NCCREATE, filled in by LoadMainWindow,
// freed at WM_NCDESTROY, when the children that showed its font are gone.
struct MainWindowState : MainWindow {
  HWND window = nullptr;
  MainWindowEvents events;
  HWND controls[kControlCount] = {};
  HWND lastFocus = nullptr;  // given back when the window is activated again
  GuiFont baseFont;
  std::optional<GuiFontAtDpi> font;  // the window's and every control's, at the window's DPI
  int dpi = 0;                       // the DPI the window and its controls are laid out at
  WindowIcons icons;
  ClickRunState run;
  bool highContrast = false;
  TickGate followLook;  // runs while the kFollowLookTimer does

  EventHandler EventOf(ControlId id) const { return events.controls[static_cast<int>(id)]; }

  // What a timer's tick runs: its event, handed this window.
  std::function<void()> TickOf(ControlId id) {
    EventHandler onTick = EventOf(id);
    if (!onTick) return nullptr;
    return [this, onTick] { onTick(*this); };
  }

  HWND CreateControl(HWND w, const ControlSpec& s) {
    int id = kFirstControlId + static_cast<int>(s.id);
    RECT p = ScaleRectToDpi(s.x, s.y, s.width, s.height, dpi);
    int x = p.left, y = p.top, width = p.right - p.left, height = p.bottom - p.top;
    switch (s.kind) {
      case ControlKind::Label:
        return CreateLabel(w, id, x, y, width, height, s.text);
      case ControlKind::TransLabel:
        return CreateTransLabel(w, id, x, y, width, height, s.text);
      case ControlKind::Button:
        return CreateWindowExW(0, L"BUTTON", Cp936ToWide(s.text).c_str(),
                               WS_CHILD | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE |
                                   (s.tabStop ? WS_TABSTOP : 0),
                               x, y, width, height, w, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
      case ControlKind::EditBox:
        return CreateEditBox(w, id, x, y, width, height, s.text, s.tabStop);
      case ControlKind::Timer:
        return CreateTimerControl(w, id, x, y, width, height, TickOf(s.id));
    }
    return nullptr;
  }

  // Every control at its layout place scaled to the DPI; the stacking order stays.
  void ApplyLayout() const {
    for (const ControlSpec& s : kLayout) {
      RECT p = ScaleRectToDpi(s.x, s.y, s.width, s.height, dpi);
      SetWindowPos(Control(s.id), nullptr, p.left, p.top, p.right - p.left, p.bottom - p.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  // The window and its controls take the font for the DPI; the one they had is freed after.
  void ApplyFont(HWND w) {
    GuiFontAtDpi next(baseFont.get(), dpi);
    WPARAM f = reinterpret_cast<WPARAM>(next.get());
    SendMessageA(w, WM_SETFONT, f, FALSE);
    for (HWND c : controls) SendMessageA(c, WM_SETFONT, f, TRUE);
    font = std::move(next);
  }

  void OnCommand(WPARAM wp) {
    const ControlSpec* spec = SpecForChild(LOWORD(wp));
    if (!spec || spec->kind != ControlKind::Button || HIWORD(wp) != BN_CLICKED) return;
    if (EventHandler onClick = EventOf(spec->id)) onClick(*this);
  }

  // The labels' colours (they ask with this message too). Under high contrast the user's
  // colours, which the dark schemes make light on black; else black on the face colour.
  LRESULT OnCtlColorStatic(HDC dc) const {
    SetTextColor(dc, highContrast ? GetSysColor(COLOR_BTNTEXT) : RGB(0, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }

  LRESULT OnCtlColorEdit(HDC dc) const {
    if (highContrast) {
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  }

  // The focus is given back only to a window that is not minimised, as a dialog gives it: no
  // control of a minimised window can take it, and the system activates the window again once
  // it is restored.
  void OnActivate(HWND w, WPARAM wp) {
    if (LOWORD(wp) == WA_INACTIVE) {
      HWND focus = GetFocus();
      if (focus && IsChild(w, focus)) lastFocus = focus;
    } else if (!HIWORD(wp)) {
      SetFocus(lastFocus ? lastFocus : Control(ControlId::EditBox1));
    }
  }


  // The system's look changed (its metrics, colours, high contrast, the theme): the colours
  // the controls are drawn in, and the layout's outer size again, grown where the frame now
  // leaves too little room.
  void OnFollowLook(HWND w) {
    KillTimer(w, kFollowLookTimer);
    followLook.Stop();
    highContrast = HighContrastOn();
    SetWindowPos(w, nullptr, 0, 0, ScaleToDpi(kMainWidth, dpi), ScaleToDpi(kMainHeight, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientToLayout(w, dpi);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }

  // Moved to a screen of another scale, or the scale changed: the controls and their font at
  // the window's DPI, the window at the layout's size for it, placed where the system suggests.
  // Any program can send or post this message, in any loop (the completion box's, the system
  // menu's), with any figures: only a DPI the system itself now gives the window is a change,
  // and only then is there a rectangle to read (the system sends one with it). Even then a
  // missing rectangle, an inverted one or one off every screen moves nothing.
  void OnDpiChanged(HWND w, LPARAM lp) {
    const int now = WindowDpi(w);
    if (now == dpi) return;
    dpi = now;
    const auto* suggested = reinterpret_cast<const RECT*>(lp);
    RECT outer;
    GetWindowRect(w, &outer);
    POINT at{outer.left, outer.top};
    if (suggested && suggested->right > suggested->left && suggested->bottom > suggested->top &&
        MonitorFromRect(suggested, MONITOR_DEFAULTTONULL)) {
      at = {suggested->left, suggested->top};
    }
    SetWindowPos(w, nullptr, at.x, at.y, ScaleToDpi(kMainWidth, dpi), ScaleToDpi(kMainHeight, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientToLayout(w, dpi);
    ApplyLayout();
    ApplyFont(w);
    icons.Set(w, GetModuleHandleA(nullptr), dpi);
  }

  LRESULT OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_NCCREATE:
        window = w;
        EnableNonClientScaling(w);
        break;
      case WM_COMMAND:
        // No user clicks a button of a disabled window (the 完成 box disables it): a click
        // then comes from another program.
        if (IsWindowEnabled(w)) OnCommand(wp);
        return 0;
      case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wp));
      case WM_CTLCOLOREDIT:
        return OnCtlColorEdit(reinterpret_cast<HDC>(wp));
      case WM_ACTIVATE:
        OnActivate(w, wp);
        return 0;
      case WM_SETCURSOR:
        // Every control shows the arrow, the edit box too; the frame keeps its own cursors.
        if (reinterpret_cast<HWND>(wp) != w && LOWORD(lp) == HTCLIENT) {
          SetCursor(LoadCursor(nullptr, IDC_ARROW));
          return TRUE;
        }
        break;
      case kSetClickPeriodMessage:
        // A wake and nothing more: the period is the one a hotkey stored, if any.
        if (std::optional<std::int32_t> period = TakeHandedOverClickPeriod()) {
          SetTimerPeriod(Control(ControlId::Timer1), *period);
        }
        return 0;
      case WM_SETTINGCHANGE:
      case WM_THEMECHANGED:
      case WM_SYSCOLORCHANGE:
        // Followed once the burst it comes in has passed.
        if (IsLookChange(msg, wp) && !followLook.Running() && SetTimer(w, kFollowLookTimer, kLookSettleMs, nullptr)) {
          followLook.Start(kLookSettleMs);
        }
        break;
      case WM_TIMER:
        // Only the timer this window set, once its time has passed: a posted one of that number
        // is anyone's, and a flood of them must not re-measure the window each time.
        if (wp != kFollowLookTimer || !followLook.Admit()) break;
        OnFollowLook(w);
        return 0;
      case WM_DPICHANGED:
        OnDpiChanged(w, lp);
        return 0;
      case WM_DESTROY:
        if (g_main == w) g_main = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }
};

using MainProc = WindowProcOf<MainWindowState>;

const MainWindowState& StateOf(const MainWindow& window) { return static_cast<const MainWindowState&>(window); }
MainWindowState& StateOf(MainWindow& window) { return static_cast<MainWindowState&>(window); }

bool RegisterMainClass(HINSTANCE instance) {
  return MainProc::RegisterClassOnce(instance, kMainClass, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

void FocusNextTabStop(const MainWindow& window, HWND from, bool backwards) {
  HWND stops[kControlCount];
  int n = 0, at = -1;
  for (const ControlSpec& s : kLayout) {
    if (!s.tabStop) continue;
    HWND c = window.Control(s.id);
    if (c == from || IsChild(c, from)) at = n;
    stops[n++] = c;
  }
  if (n == 0) return;
  int next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
  HWND to = stops[next];
  SetFocus(to);
  // A box with a selection, moved into by the keyboard, selects what it holds, as in a dialog:
  // what is typed next replaces it.
  if (SendMessageW(to, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(to, EM_SETSEL, 0, -1);
}

bool ModifierHeld() {
  return (GetKeyState(VK_CONTROL) | GetKeyState(VK_SHIFT) | GetKeyState(VK_MENU)) & 0x8000;
}

}  // namespace

HWND MainWindow::Handle() const { return StateOf(*this).window; }
HWND MainWindow::Control(ControlId id) const { return StateOf(*this).controls[static_cast<int>(id)]; }
ClickRunState& MainWindow::ClickRun() { return StateOf(*this).run; }
HFONT MainWindow::BaseFont() const { return StateOf(*this).baseFont.get(); }

HWND LoadMainWindow(const MainWindowEvents& events) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterMainClass(instance) || !RegisterLabelClasses(instance) || !RegisterTimerClass(instance)) return nullptr;

  // 1. Centred on the primary screen, by signed integer division, at the scaled size.
  int dpi = SystemDpi();
  auto place = [&](int& left, int& top, int& width, int& height) {
    width = ScaleToDpi(kMainWidth, dpi);
    height = ScaleToDpi(kMainHeight, dpi);
    left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  };
  int left, top, width, height;
  place(left, top, width, height);

  // 2. Hidden, fixed frame, close button only.
  HWND w = CreateWindowExW(0, kMainClass, Cp936ToWide(kMainCaption).c_str(), WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                           left, top, width, height, nullptr, nullptr, instance, nullptr);
  if (!w) return nullptr;
  g_main = w;
  MainWindowState& state = *MainProc::Of(w);
  state.events = events;
  state.highContrast = HighContrastOn();
  // The screen the window landed on may have a scale of its own.
  if (int own = WindowDpi(w); own != dpi) {
    dpi = own;
    place(left, top, width, height);
  }
  state.dpi = dpi;
  RECT r;
  GetWindowRect(w, &r);
  if (r.left != left || r.top != top || r.right - r.left != width || r.bottom - r.top != height) {
    MoveWindow(w, left, top, width, height, FALSE);
  }
  state.icons.Set(w, instance, dpi);
  state.font.emplace(state.baseFont.get(), dpi);
  SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(state.font->get()), FALSE);

  // 3. The controls, none shown yet.
  for (const ControlSpec& s : kLayout) {
    HWND c = state.CreateControl(w, s);
    if (!c) return nullptr;
    state.controls[static_cast<int>(s.id)] = c;
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(state.font->get()), FALSE);
  }

  // 4. Stacked in table order, first row on top; this is the tab order too.
  HWND after = HWND_TOP;
  for (HWND c : state.controls) {
    SetWindowPos(c, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = c;
  }

  // 5. Every control but the timers.
  for (const ControlSpec& s : kLayout) {
    if (s.kind != ControlKind::Timer) ShowWindow(state.Control(s.id), SW_SHOWNA);
  }

  // 6. Wiring, while the window is still hidden. It may close the window.
  if (state.events.created) state.events.created(state);
  if (!IsWindow(w)) return nullptr;
  FitClientToLayout(w, dpi);

  // 7.
  ShowWindow(w, SW_SHOW);
  return IsWindow(w) ? w : nullptr;
}

// Null for any other window: the trampoline knows only the states it made.
MainWindow* MainWindowOf(HWND w) { return MainProc::Of(w); }

HWND MainWindowHandle() { return g_main; }

bool PreTranslateMainWindowKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  // The window the key is on its way to, or the one whose control it is.
  HWND main = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  const MainWindowState* state = MainProc::Of(main);
  if (!state) return false;
  if (msg.wParam == VK_ESCAPE && !ModifierHeld()) {
    SendMessageA(main, WM_CLOSE, 0, 0);
    return true;
  }
  if (msg.wParam == VK_TAB && msg.message == WM_KEYDOWN &&
      !((GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000)) {
    FocusNextTabStop(*state, msg.hwnd, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return true;
  }
  return false;
}

}  // namespace zt::app
