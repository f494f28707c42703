#include "app/edit_box.h"

#include "app/cp936_window_text.h"
#include "app/window_state.h"
#include "base/wide_text.h"

namespace zt::app {
namespace {

// The whole-number input mode: control characters (below 32) always pass; of the rest only
// the digits and the minus sign do, wherever and however often.
constexpr bool PassesWholeNumberFilter(unsigned code) {
  return code < 32 || (code >= '0' && code <= '9') || code == '-';
}

struct EditBoxState {
  WNDPROC base;  // the system's edit procedure, which every message reaches in the end
};

LRESULT CALLBACK FilteredEditProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  const WNDPROC base = StateOf<EditBoxState>(w)->base;
  switch (msg) {
    case WM_CHAR:
      // Dropped silently; a wide window gets a whole character here, one UTF-16 unit, even when
      // the sender typed it as two code page bytes.
      if (!PassesWholeNumberFilter(static_cast<unsigned>(wp))) return 0;
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      FreeState<EditBoxState>(w);
      break;
  }
  return CallWindowProcW(base, w, msg, wp, lp);
}

}  // namespace

HWND CreateEditBox(HWND parent, int id, int x, int y, int w, int h, const char* text, bool tabStop) {
  DWORD style = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | (tabStop ? WS_TABSTOP : 0);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Cp936ToWide(text).c_str(), style, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (!edit) return nullptr;
  SendMessageA(edit, EM_LIMITTEXT, 0, 0);  // the system maximum
  SendMessageA(edit, EM_SETSEL, 0, 0);
  // Wide on both sides, so the window stays a wide one and no message is translated.
  AttachState(edit, std::make_unique<EditBoxState>(
                        EditBoxState{reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC))}));
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FilteredEditProc));
  return edit;
}

std::string EditBoxText(HWND edit) { return WindowTextCp936(edit); }

}  // namespace zt::app
