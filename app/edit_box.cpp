#include "app/edit_box.h"

#include "base/wide_text.h"
#include "base/window_proc.h"

namespace zt::app {
namespace {

// The whole-number input mode: control characters (below 32) pass; of the rest only the digits
// and the minus sign do, wherever and however often.
constexpr bool PassesWholeNumberFilter(WPARAM code) {
  return code < 32 || (code >= '0' && code <= '9') || code == '-';
}

// The character Ctrl+A types. It selects the whole text, as Windows' own edit controls do from
// Windows 10 on (and Wine's do not): never a character of the text.
constexpr WPARAM kSelectAll = 0x01;

struct FilteredEdit {
  // The system's edit procedure, which every message reaches in the end. Kept in the state the
  // trampoline holds in our own memory, never in the window, where another process can write.
  WNDPROC base = nullptr;

  // Whether a character goes into the text; one that does not is answered as handled.
  bool TakesAsText(HWND w, WPARAM code) const {
    if (code == kSelectAll) {
      CallWindowProcW(base, w, EM_SETSEL, 0, -1);
      return false;
    }
    return PassesWholeNumberFilter(code);
  }

  LRESULT OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      // Every way a character arrives meets the same rule. A wide window gets a whole
      // character in each: one UTF-16 unit (WM_CHAR, WM_IME_CHAR), even when the sender wrote
      // it as two code page bytes, or a UTF-32 code (WM_UNICHAR).
      case WM_CHAR:
      case WM_IME_CHAR:
        if (!TakesAsText(w, wp)) return 0;
        break;
      case WM_UNICHAR:
        // The sender's question whether this window takes WM_UNICHAR: it does.
        if (wp == UNICODE_NOCHAR) return TRUE;
        if (!TakesAsText(w, wp)) return 0;
        break;
      case WM_NCDESTROY:
        SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        break;
    }
    return CallWindowProcW(base, w, msg, wp, lp);
  }
};

}  // namespace

HWND CreateEditBox(HWND parent, int id, int x, int y, int w, int h, const char* text, bool tabStop) {
  DWORD style = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | (tabStop ? WS_TABSTOP : 0);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Cp936ToWide(text).c_str(), style, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (!edit) return nullptr;
  SendMessageA(edit, EM_LIMITTEXT, 0, 0);  // the system maximum
  SendMessageA(edit, EM_SETSEL, 0, 0);
  // Wide on both sides, so the window stays a wide one and no message is translated.
  WindowProcOf<FilteredEdit>::Subclass(edit,
                                       FilteredEdit{reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC))});
  return edit;
}

}  // namespace zt::app
