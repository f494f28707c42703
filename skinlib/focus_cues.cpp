#include "skinlib/focus_cues.h"

#include <initializer_list>

namespace skin {
namespace {

bool g_mouseLast;  // the last input seen by a skinned window came from the mouse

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
  SendMessageA(top, WM_CHANGEUISTATE, MAKEWPARAM(hidden ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS), 0);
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
      if (NavigationKeyHeld()) SetHidden(w, false);
      break;
  }
}

bool FocusCuesHidden(HWND w) {
  HWND top = GetAncestor(w, GA_ROOT);
  return top && (SendMessageA(top, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
}

void InitialiseFocusCues(HWND top) {
  SendMessageA(top, WM_CHANGEUISTATE, MAKEWPARAM(g_mouseLast ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

}  // namespace skin
