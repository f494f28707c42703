#include "skinlib/subclass.h"

#include <memory>

#include "base/dpi.h"
#include "base/look_change.h"

#include "skinlib/button_painter.h"
#include "skinlib/edit_painter.h"
#include "skinlib/focus_cues.h"
#include "skinlib/frame_painter.h"

namespace zt::skinlib {
namespace {

constexpr const char* kStateProp = "SkinH.State";

// The subclass's own timer, apart from any of the window's procedure, and the window this
// thread's one is on while it runs.
constexpr UINT_PTR kFollowLookTimer = 0x534B;
thread_local HWND t_followTimerOn = nullptr;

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
  if (IsLookChange(msg, wp) && !(t_followTimerOn && IsWindow(t_followTimerOn)) &&
      SetTimer(w, kFollowLookTimer, kLookSettleMs, nullptr)) {
    t_followTimerOn = w;
  }
  return CallOriginal(s, w, msg, wp, lp);
}

void FollowLookOnce(HWND w) {
  KillTimer(w, kFollowLookTimer);
  t_followTimerOn = nullptr;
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
  // Only the timer set here: a posted one of that number is anyone's.
  if (msg == WM_TIMER && wp == kFollowLookTimer && w == t_followTimerOn) {
    FollowLookOnce(w);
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
    // The skin's marks go before the window does, as every property must.
    std::unique_ptr<WindowState> owned(s);
    const WindowState last = *owned;
    owned.reset();
    RemovePropA(w, kStateProp);
    ForgetFocusCues(w);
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

WindowState* StateOf(HWND w) { return static_cast<WindowState*>(GetPropA(w, kStateProp)); }

WindowState* Subclass(HWND w, Kind kind) {
  if (WindowState* s = StateOf(w)) return s;
  // Owned here until the window is subclassed; from then on the window's property holds it,
  // until WM_NCDESTROY.
  std::unique_ptr<WindowState> s(new WindowState{kind});
  s->unicode = IsWindowUnicode(w) != FALSE;
  if (!SetPropA(w, kStateProp, s.get())) return nullptr;
  // The procedure of the same character set as the window, so no message is translated.
  LONG_PTR old = s->unicode ? SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkinProcW))
                            : SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkinProcA));
  if (!old) {
    RemovePropA(w, kStateProp);
    return nullptr;
  }
  s->original = reinterpret_cast<WNDPROC>(old);
  return s.release();
}

LRESULT CallOriginal(const WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return s.unicode ? CallWindowProcW(s.original, w, msg, wp, lp) : CallWindowProcA(s.original, w, msg, wp, lp);
}

LRESULT CallQuietly(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  LONG style = GetWindowLongA(w, GWL_STYLE);
  bool hide = s.quiet == 0 && (style & WS_VISIBLE);
  if (hide) SetWindowLongA(w, GWL_STYLE, style & ~WS_VISIBLE);
  ++s.quiet;
  WNDPROC original = s.original;
  bool unicode = s.unicode;
  LRESULT r = unicode ? CallWindowProcW(original, w, msg, wp, lp) : CallWindowProcA(original, w, msg, wp, lp);
  // The window may have gone while its procedure ran.
  if (WindowState* again = StateOf(w)) --again->quiet;
  if (hide && IsWindow(w)) SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) | WS_VISIBLE);
  return r;
}

}  // namespace zt::skinlib
