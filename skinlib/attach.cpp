// The library's entry: SkinH_AttachRes reads a skin and takes over the calling thread's
// windows, those that exist and every one created afterwards.
//
// One thread's: the first thread to attach a skin owns the library, and an attach from any
// other thread is refused. Its creation hook is a hook on that thread alone, which the system
// calls on that thread; the windows it subclasses are that thread's, so their messages, sent
// from anywhere, are handled there too. So the library's tables (the windows' states, the hook,
// whether the windows are left plain, the theme, the scaled fonts, the focus cues' last input)
// are read and written by that one thread and need no lock; only the owner's id is read by others.
#include <windows.h>

#include "skinlib/attach_res.h"
#include "skinlib/button_painter.h"
#include "skinlib/frame_painter.h"
#include "skinlib/subclass.h"
#include "skinlib/system_calls.h"
#include "skinlib/theme.h"

namespace zt::skinlib {
namespace {

// The thread that attached first; 0 until one has.
LONG g_owner;
// The owner's creation hook, set at its first attach.
HHOOK g_hook;
// High contrast on: the user asked every program for the system's colours and frames.
bool g_leftPlain;

void Prepare(WindowState& s, HWND w) {
  if (s.kind == Kind::Frame || s.kind == Kind::Dialog) {
    PrepareFrame(s, w);
  } else {
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
  }
}

void GiveBack(WindowState& s, HWND w) {
  if (s.kind == Kind::Frame || s.kind == Kind::Dialog) {
    ReleaseFrame(s, w);
  } else {
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
  }
}

void Take(HWND w) {
  Kind kind;
  if (!KindFor(w, GetWindowLongA(w, GWL_STYLE), GetWindowLongA(w, GWL_EXSTYLE), kind)) return;
  WindowState* s = Subclass(w, kind);
  if (s && !g_leftPlain) Prepare(*s, w);
}

// The thread's windows, and their children, brought to the look now in force.
BOOL CALLBACK RestyleOne(HWND w, LPARAM) {
  if (WindowState* s = StateOf(w)) {
    if (g_leftPlain) GiveBack(*s, w);
    else Prepare(*s, w);
  }
  return TRUE;
}
BOOL CALLBACK RestyleTopLevel(HWND w, LPARAM) {
  RestyleOne(w, 0);
  EnumChildWindows(w, RestyleOne, 0);
  return TRUE;
}

BOOL CALLBACK RepaintCaption(HWND w, LPARAM) {
  if (StateOf(w)) RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return TRUE;
}

BOOL CALLBACK TakeChild(HWND w, LPARAM thread) {
  if (GetWindowThreadProcessId(w, nullptr) == static_cast<DWORD>(thread)) Take(w);
  return TRUE;
}

BOOL CALLBACK TakeTopLevel(HWND w, LPARAM thread) {
  Take(w);
  EnumChildWindows(w, TakeChild, thread);
  return TRUE;
}

LRESULT CALLBACK WatchCreation(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && CurrentTheme()) {
    HWND w = reinterpret_cast<HWND>(wp);
    const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs;
    Kind kind;
    // Frames finish their set-up once WM_CREATE has run; controls need none.
    if (KindFor(w, cs->style, cs->dwExStyle, kind)) SubclassNew(w, kind);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// True on the owner thread once its hook is set; the first caller becomes the owner.
bool WatchThread(DWORD thread) {
  const LONG id = static_cast<LONG>(thread);
  const LONG owner = InterlockedCompareExchange(&g_owner, id, 0);
  if (owner != 0 && owner != id) return false;
  if (g_hook) return true;
  // A hook on a thread of this process takes no module: with one, Wine wants the module's
  // path to fit MAX_PATH, and a library in a deep folder would never hook at all.
  g_hook = SetWindowsHookExA(WH_CBT, WatchCreation, nullptr, thread);
  return g_hook != nullptr;
}

// Subclassed windows call into this module for the rest of their lives.
void StayLoaded() {
  HMODULE self;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCSTR>(&WatchCreation), &self);
}

int Attach(const void* data, int length) {
  if (!data || length <= 0) return 0;
  SkinValues values;
  if (!ReadSkinFile(static_cast<const unsigned char*>(data), static_cast<size_t>(length), values)) return 0;
  std::unique_ptr<Theme> theme = Theme::Create(values);
  if (!theme) return 0;
  DWORD thread = GetCurrentThreadId();
  if (!WatchThread(thread)) return 0;
  StayLoaded();
  // The old theme lives until every window has been brought over to the new one.
  std::unique_ptr<Theme> old = ReplaceTheme(std::move(theme));
  const bool wasPlain = g_leftPlain;
  g_leftPlain = HighContrastOn();
  EnumThreadWindows(thread, TakeTopLevel, static_cast<LPARAM>(thread));
  // Windows made while the skin was in force go back to the system's frame.
  if (g_leftPlain && !wasPlain) EnumThreadWindows(thread, RestyleTopLevel, 0);
  return 1;
}

}  // namespace

bool LeftPlain() { return g_leftPlain; }

void FollowSystemLook() {
  Theme* theme = CurrentThemeToChange();
  if (!theme) return;
  const bool plain = HighContrastOn();
  // A new caption font in the system's metrics: the skin's, fitted to its band, follows.
  const bool newCaptionFont = theme->FollowCaptionFont();
  if (plain == g_leftPlain) {
    if (newCaptionFont && !plain) EnumThreadWindows(GetCurrentThreadId(), RepaintCaption, 0);
    return;
  }
  g_leftPlain = plain;
  EnumThreadWindows(GetCurrentThreadId(), RestyleTopLevel, 0);
}
}  // namespace zt::skinlib

extern "C" int __stdcall SkinH_AttachRes(const void* skin, int length, const char* /*password*/, int, int, int) {
  return zt::skinlib::Attach(skin, length);
}

// No DllMain of the library's own: the runtime's thread-local storage (the library has a TLS
// directory) needs the thread notifications, and DisableThreadLibraryCalls refuses such a
// library by design.
