#include "skinlib/focus_cues.h"

#include <initializer_list>

#include "skinlib/subclass.h"

namespace zt::skinlib {
namespace {

bool g_mouseLast;  // the last input seen by a skinned window came from the mouse

// The state as the skin last set it, kept with the top-level window's skin state: some systems
// (Wine) accept WM_UPDATEUISTATE on a top-level window without keeping it. Shown is final: once
// the keyboard has shown a window's cues, the mouse no longer hides them, as on Windows.
constexpr unsigned char kCuesHidden = 1, kCuesShown = 2;

unsigned char CuesOf(HWND top) {
  const WindowState* s = StateOf(top);
  return s ? s->cues : 0;
}
void SetCues(HWND top, bool hidden) {
  if (WindowState* s = StateOf(top)) s->cues = hidden ? kCuesHidden : kCuesShown;
}

bool IsNavigationKey(WPARAM vk) {
  return vk == VK_TAB || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
}

bool NavigationKeyHeld() {
  for (int vk : {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
    if (GetKeyState(vk) & 0x8000) return true;
  return false;
}

void SetHidden(HWND w, bool hidden) {
  g_mouseLast = hidden;
  HWND top = GetAncestor(w, GA_ROOT);
  if (!top || FocusCuesHidden(top) == hidden) return;
  if (hidden && CuesOf(top) == kCuesShown) return;
  SetCues(top, hidden);
  // Straight to the top-level window, which passes it down to its children; WM_CHANGEUISTATE
  // would first go up to the parent, and a top-level window's is the desktop.
  SendMessageA(top, WM_UPDATEUISTATE, MAKEWPARAM(hidden ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS), 0);
  // The focused control shows the change even where the system does not pass it down.
  HWND focus = GetFocus();
  if (focus && focus != top && IsChild(top, focus))
    RedrawWindow(focus, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

}  // namespace

void NoteInput(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      SetHidden(w, true);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (IsNavigationKey(wp)) SetHidden(w, false);
      break;
    case WM_GETDLGCODE: {
      // A dialog asks the focused control before it moves the focus with the key.
      const MSG* m = reinterpret_cast<const MSG*>(lp);
      if (m && m->message == WM_KEYDOWN && IsNavigationKey(m->wParam)) SetHidden(w, false);
      break;
    }
    case WM_SETFOCUS:
      // A focus moved by a key the window handled itself; not one that comes with a click,
      // whatever stale key state the system may still hold.
      if (NavigationKeyHeld() && !((GetKeyState(VK_LBUTTON) | GetKeyState(VK_RBUTTON)) & 0x8000)) SetHidden(w, false);
      break;
  }
}

bool FocusCuesHidden(HWND w) {
  HWND top = GetAncestor(w, GA_ROOT);
  if (!top) return false;
  if (const unsigned char mine = CuesOf(top)) return mine == kCuesHidden;
  return (SendMessageA(top, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
}

void InitialiseFocusCues(HWND top) {
  SetCues(top, g_mouseLast);
  SendMessageA(top, WM_UPDATEUISTATE, MAKEWPARAM(g_mouseLast ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

}  // namespace zt::skinlib
