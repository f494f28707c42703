#include "app/main_window.h"

#include <atomic>
#include <optional>

#include "app/display_scale.h"
#include "app/edit_box.h"
#include "app/gui_font.h"
#include "app/label.h"
#include "app/timer_control.h"
#include "app/window_class.h"
#include "app/window_icons.h"
#include "app/window_state.h"
#include "base/wide_text.h"

namespace zt::app {
namespace {

constexpr const wchar_t* kMainClass = L"ZelvotapMain";

// The one value shared beyond the window: read by the hotkey action threads when they hand
// over a period. Set at creation, cleared at WM_DESTROY.
std::atomic<HWND> g_main{nullptr};

// Everything else of the window, attached at WM_NCCREATE and freed with it.
struct MainWindowState {
  explicit MainWindowState(const MainWindowEvents& e) : events(e) {}

  MainWindowEvents events;
  HWND controls[kControlCount] = {};
  HWND lastFocus = nullptr;  // given back when the window is activated again
  GuiFont baseFont;
  std::optional<GuiFontAtDpi> font;  // the window's and every control's, at the window's DPI
  WindowIcons icons;
  ClickRunState run;
};

MainWindowState* State() { return StateOf<MainWindowState>(g_main); }

const ControlSpec* SpecForChild(int childId) {
  int index = childId - kFirstControlId;
  return (index >= 0 && index < kControlCount) ? &kLayout[index] : nullptr;
}

EventHandler EventOf(ControlId id) {
  MainWindowState* s = State();
  return s ? s->events.controls[static_cast<int>(id)] : nullptr;
}

void OnCommand(WPARAM wp) {
  const ControlSpec* spec = SpecForChild(LOWORD(wp));
  if (!spec || spec->kind != ControlKind::Button || HIWORD(wp) != BN_CLICKED) return;
  if (EventHandler onClick = EventOf(spec->id)) onClick();
}

LRESULT OnCtlColorStatic(HDC dc) {
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT OnCtlColorEdit(HDC dc) {
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

void OnActivate(HWND w, WPARAM wp) {
  MainWindowState* s = StateOf<MainWindowState>(w);
  if (!s) return;
  if (LOWORD(wp) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(w, focus)) s->lastFocus = focus;
  } else {
    SetFocus(s->lastFocus ? s->lastFocus : s->controls[static_cast<int>(ControlId::EditBox1)]);
  }
}

void ApplyLayout(int dpi);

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

// The system's look changed (its metrics, high contrast, the theme): the layout's outer size
// again, grown where the frame now leaves too little room.
void OnSystemLookChanged(HWND w) {
  const int dpi = WindowDpi(w);
  SetWindowPos(w, nullptr, 0, 0, ScaleToDpi(kMainWidth, dpi), ScaleToDpi(kMainHeight, dpi),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  FitClientToLayout(w, dpi);
}
void ApplyFont(int dpi);

// Moved to a screen of another scale, or the scale changed: the controls and their font at
// the window's DPI, the window at the layout's size for it, placed where the system suggests.
// The message itself is not trusted: any program can send one, so its DPI is asked of the
// window, and a missing rectangle, an inverted one or one off every screen moves nothing.
void OnDpiChanged(HWND w, const RECT* suggested) {
  const int dpi = WindowDpi(w);
  RECT now;
  GetWindowRect(w, &now);
  POINT at{now.left, now.top};
  if (suggested && suggested->right > suggested->left && suggested->bottom > suggested->top &&
      MonitorFromRect(suggested, MONITOR_DEFAULTTONULL)) {
    at = {suggested->left, suggested->top};
  }
  SetWindowPos(w, nullptr, at.x, at.y, ScaleToDpi(kMainWidth, dpi), ScaleToDpi(kMainHeight, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
  FitClientToLayout(w, dpi);
  ApplyLayout(dpi);
  ApplyFont(dpi);
  if (MainWindowState* s = StateOf<MainWindowState>(w)) s->icons.Set(w, GetModuleHandleA(nullptr), dpi);
}

// The children are gone by WM_NCDESTROY, so the state, with the font they showed, goes then.
void OnNcCreate(HWND w, LPARAM lp) {
  const auto* events = static_cast<const MainWindowEvents*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
  AttachState(w, std::make_unique<MainWindowState>(*events));
  EnableNonClientScaling(w);
}

void OnDestroy(HWND w) {
  if (g_main == w) g_main = nullptr;
  PostQuitMessage(0);
}

LRESULT CALLBACK MainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE:
      OnNcCreate(w, lp);
      break;
    case WM_COMMAND:
      OnCommand(wp);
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
      SetTimerPeriod(ControlHandle(ControlId::Timer1), static_cast<std::int32_t>(wp));
      return 0;
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
      OnSystemLookChanged(w);
      break;
    case WM_DPICHANGED:
      OnDpiChanged(w, reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_DESTROY:
      OnDestroy(w);
      return 0;
    case WM_NCDESTROY:
      FreeState<MainWindowState>(w);
      break;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

bool RegisterMainClass(HINSTANCE instance) {
  return RegisterClassOnce(instance, kMainClass, MainProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

HWND CreateControl(const ControlSpec& s, int dpi) {
  int id = kFirstControlId + static_cast<int>(s.id);
  RECT p = ScaleRectToDpi(s.x, s.y, s.width, s.height, dpi);
  int x = p.left, y = p.top, width = p.right - p.left, height = p.bottom - p.top;
  switch (s.kind) {
    case ControlKind::Label:
      return CreateLabel(g_main, id, x, y, width, height, s.text);
    case ControlKind::TransLabel:
      return CreateTransLabel(g_main, id, x, y, width, height, s.text);
    case ControlKind::Button:
      return CreateWindowExW(0, L"BUTTON", Cp936ToWide(s.text).c_str(),
                             WS_CHILD | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE |
                                 (s.tabStop ? WS_TABSTOP : 0),
                             x, y, width, height, g_main,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    case ControlKind::EditBox:
      return CreateEditBox(g_main, id, x, y, width, height, s.text, s.tabStop);
    case ControlKind::Timer:
      return CreateTimerControl(g_main, id, x, y, width, height, EventOf(s.id));
  }
  return nullptr;
}

// Every control at its layout place scaled to the DPI; the stacking order stays.
void ApplyLayout(int dpi) {
  for (const ControlSpec& s : kLayout) {
    RECT p = ScaleRectToDpi(s.x, s.y, s.width, s.height, dpi);
    SetWindowPos(ControlHandle(s.id), nullptr, p.left, p.top, p.right - p.left, p.bottom - p.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The window and its controls take the font for the DPI; the one they had is freed after.
void ApplyFont(int dpi) {
  MainWindowState* s = State();
  if (!s) return;
  GuiFontAtDpi font(s->baseFont.get(), dpi);
  WPARAM f = reinterpret_cast<WPARAM>(font.get());
  SendMessageA(g_main, WM_SETFONT, f, FALSE);
  for (HWND c : s->controls) SendMessageA(c, WM_SETFONT, f, TRUE);
  s->font = std::move(font);
}

void FocusNextTabStop(HWND from, bool backwards) {
  HWND stops[kControlCount];
  int n = 0, at = -1;
  for (const ControlSpec& s : kLayout) {
    if (!s.tabStop) continue;
    HWND c = ControlHandle(s.id);
    if (c == from || IsChild(c, from)) at = n;
    stops[n++] = c;
  }
  if (n == 0) return;
  int next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
  SetFocus(stops[next]);
}

bool ModifierHeld() {
  return (GetKeyState(VK_CONTROL) | GetKeyState(VK_SHIFT) | GetKeyState(VK_MENU)) & 0x8000;
}

}  // namespace

bool LoadMainWindow(const MainWindowEvents& events) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterMainClass(instance) || !RegisterLabelClasses(instance) || !RegisterTimerClass(instance)) return false;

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
  g_main = CreateWindowExW(0, kMainClass, Cp936ToWide(kMainCaption).c_str(), WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                           left, top, width, height, nullptr, nullptr, instance,
                           const_cast<MainWindowEvents*>(&events));
  if (!g_main) return false;
  MainWindowState& state = *State();
  // The screen the window landed on may have a scale of its own.
  if (int own = WindowDpi(g_main); own != dpi) {
    dpi = own;
    place(left, top, width, height);
  }
  RECT r;
  GetWindowRect(g_main, &r);
  if (r.left != left || r.top != top || r.right - r.left != width || r.bottom - r.top != height) {
    MoveWindow(g_main, left, top, width, height, FALSE);
  }
  state.icons.Set(g_main, instance, dpi);
  state.font.emplace(state.baseFont.get(), dpi);
  SendMessageA(g_main, WM_SETFONT, reinterpret_cast<WPARAM>(state.font->get()), FALSE);

  // 3. The controls, none shown yet.
  for (const ControlSpec& s : kLayout) {
    HWND c = CreateControl(s, dpi);
    if (!c) return false;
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
    if (s.kind != ControlKind::Timer) ShowWindow(ControlHandle(s.id), SW_SHOWNA);
  }

  // 6. Wiring, while the window is still hidden.
  if (state.events.created) state.events.created();
  if (g_main) FitClientToLayout(g_main, dpi);

  // 7.
  if (g_main) ShowWindow(g_main, SW_SHOW);
  return g_main != nullptr;
}

HWND MainWindowHandle() { return g_main; }

HWND ControlHandle(ControlId id) {
  MainWindowState* s = State();
  return s ? s->controls[static_cast<int>(id)] : nullptr;
}

ClickRunState* MainWindowClickRun() {
  MainWindowState* s = State();
  return s ? &s->run : nullptr;
}

HFONT MainWindowBaseFont() {
  MainWindowState* s = State();
  return s ? s->baseFont.get() : nullptr;
}

bool PreTranslateMainWindowKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (!g_main || (msg.hwnd != g_main && !IsChild(g_main, msg.hwnd))) return false;
  if (msg.wParam == VK_ESCAPE && !ModifierHeld()) {
    SendMessageA(g_main, WM_CLOSE, 0, 0);
    return true;
  }
  if (msg.wParam == VK_TAB && msg.message == WM_KEYDOWN &&
      !((GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000)) {
    FocusNextTabStop(msg.hwnd, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return true;
  }
  return false;
}

}  // namespace zt::app
