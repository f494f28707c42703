#include "skinlib/subclass.h"

#include <memory>

#include "base/dpi.h"
#include "base/look_change.h"
#include "base/tick_gate.h"

#include "skinlib/button_painter.h"
#include "skinlib/edit_painter.h"
#include "skinlib/focus_cues.h"
#include "skinlib/frame_painter.h"
#include "skinlib/window_states.h"

namespace zt::skinlib {
namespace {

// The subclass's own timer, apart from any of the window's procedure, and the window it runs
// on while it runs. A WM_TIMER of its number is anyone's to post: it counts only on that
// window, and only once its period has passed (TickGate). A forged one can bring the follow-up
// forward, never add one.
constexpr UINT_PTR kFollowLookTimer = 0x534B;
HWND g_followTimerOn;
TickGate g_followGate;

BOOL CALLBACK RepaintSkinnedFrame(HWND w, LPARAM) {
  if (const WindowState* s = StateOf(w); s && (s->kind == Kind::Frame || s->kind == Kind::Dialog)) {
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  }
  return TRUE;
}

// A burst of look changes, or a flood another process posts, is followed once it has passed:
// one re-measure and one repaint of the frames, and the timers behind the burst keep their
// pace. The window's own procedure gets each change as before.
LRESULT NoteLookChange(const WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  // A window gone without its last message reaching the skin took its timer along.
  if (IsLookChange(msg, wp) && !(g_followTimerOn && IsWindow(g_followTimerOn)) && SetTimer(w, kFollowLookTimer, kLookSettleMs, nullptr)) {
    g_followTimerOn = w;
    g_followGate.Start(kLookSettleMs);
  }
  return CallOriginal(s, w, msg, wp, lp);
}

void FollowLookOnce(HWND w) {
  KillTimer(w, kFollowLookTimer);
  g_followTimerOn = nullptr;
  g_followGate.Stop();
  FollowSystemLook();
  if (!LeftPlain()) EnumThreadWindows(GetCurrentThreadId(), RepaintSkinnedFrame, 0);
}

bool ClassIs(HWND w, const char* name) {
  char cls[64] = {};
  GetClassNameA(w, cls, sizeof cls);
  return lstrcmpiA(cls, name) == 0;
}

LRESULT Route(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  // Announced to top-level windows; high contrast switched on or off while the program runs.
  if (msg == WM_SETTINGCHANGE || msg == WM_THEMECHANGED || msg == WM_SYSCOLORCHANGE) return NoteLookChange(s, w, msg, wp, lp);
  // The follow-up's number on the window it runs on is the skin's: a tick that comes too soon
  // is not its timer's, and goes nowhere.
  if (msg == WM_TIMER && wp == kFollowLookTimer && w == g_followTimerOn) {
    if (g_followGate.Admit()) FollowLookOnce(w);
    return 0;
  }
  if (LeftPlain()) return CallOriginal(s, w, msg, wp, lp);
  NoteInput(w, msg, wp, lp);
  // A frame skinned from its creation on: its caption band at the scale the skin paints it.
  if (msg == WM_NCCREATE && (s.kind == Kind::Frame || s.kind == Kind::Dialog)) EnableNonClientScaling(w);
  switch (s.kind) {
    case Kind::Frame:
    case Kind::Dialog:
      return FrameMessage(s, w, msg, wp, lp);
    case Kind::Button:
      return ButtonMessage(s, w, msg, wp, lp);
    case Kind::Edit:
      return EditMessage(s, w, msg, wp, lp);
  }
  return CallOriginal(s, w, msg, wp, lp);
}

LRESULT CALLBACK SkinProcA(HWND w, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinProcW(HWND w, UINT msg, WPARAM wp, LPARAM lp);

LRESULT Dispatch(HWND w, UINT msg, WPARAM wp, LPARAM lp, bool unicode) {
  WindowState* s = StateOf(w);
  if (!s) return unicode ? DefWindowProcW(w, msg, wp, lp) : DefWindowProcA(w, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // The handle may come back for a window made later: nothing of the skin's stays on it.
    const WindowState last = *TakeStateBack(w);
    if (g_followTimerOn == w) g_followTimerOn = nullptr;
    // Only when nobody subclassed after us: otherwise their chain still calls through ours.
    LONG_PTR mine = reinterpret_cast<LONG_PTR>(unicode ? SkinProcW : SkinProcA);
    if ((unicode ? GetWindowLongPtrW(w, GWLP_WNDPROC) : GetWindowLongPtrA(w, GWLP_WNDPROC)) == mine) {
      if (unicode) SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(last.original));
      else SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(last.original));
    }
    return CallOriginal(last, w, msg, wp, lp);
  }
  return Route(*s, w, msg, wp, lp);
}

LRESULT CALLBACK SkinProcA(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return Dispatch(w, msg, wp, lp, false); }
LRESULT CALLBACK SkinProcW(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return Dispatch(w, msg, wp, lp, true); }

}  // namespace

bool KindFor(HWND w, DWORD style, DWORD exStyle, Kind& kind) {
  if (!(style & WS_CHILD)) {
    if ((style & WS_CAPTION) != WS_CAPTION) return false;
    kind = ClassIs(w, "#32770") ? Kind::Dialog : Kind::Frame;
    return true;
  }
  if (ClassIs(w, "Button")) {
    DWORD type = style & BS_TYPEMASK;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) return false;
    if (style & (BS_ICON | BS_BITMAP)) return false;  // pictures stay with the stock drawing
    kind = Kind::Button;
    return true;
  }
  if (ClassIs(w, "Edit")) {
    if (!(exStyle & WS_EX_CLIENTEDGE) && !(style & WS_BORDER)) return false;
    if (style & (WS_VSCROLL | WS_HSCROLL)) return false;  // the border painter has no scroll bars
    kind = Kind::Edit;
    return true;
  }
  return false;
}

WindowState* Subclass(HWND w, Kind kind) {
  if (WindowState* s = StateOf(w)) return s;
  // The table owns the state from here until WM_NCDESTROY. The original procedure is the one
  // the subclassing replaced, kept there: the window's own GWLP_WNDPROC is never called.
  const bool unicode = IsWindowUnicode(w) != FALSE;
  if (!KeepState(w, std::unique_ptr<WindowState>(new WindowState{kind}))) return nullptr;
  WindowState* s = StateOf(w);
  s->unicode = unicode;
  // The procedure of the same character set as the window, so no message is translated.
  LONG_PTR old = unicode ? SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkinProcW))
                         : SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkinProcA));
  if (!old) {
    TakeStateBack(w);
    return nullptr;
  }
  s->original = reinterpret_cast<WNDPROC>(old);
  return s;
}

WindowState* SubclassNew(HWND w, Kind kind) {
  // A state already kept under a window being created is a window's gone before its last
  // message reached the skin (someone subclassed after it and cut the chain), whose handle
  // the system has given out again.
  TakeStateBack(w);
  return Subclass(w, kind);
}

LRESULT CallOriginal(const WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return s.unicode ? CallWindowProcW(s.original, w, msg, wp, lp) : CallWindowProcA(s.original, w, msg, wp, lp);
}


}  // namespace zt::skinlib
