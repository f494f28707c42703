#include "app/edit_box.h"

#include "app/edit_filter.h"

namespace zt::app {
namespace {

constexpr const char* kBaseProcProp = "ZelvotapEditBase";

LRESULT CALLBACK FilteredEditProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  auto base = reinterpret_cast<WNDPROC>(GetPropA(w, kBaseProcProp));
  switch (msg) {
    case WM_CHAR:
      // Dropped silently; each byte of a two-byte character arrives as its own WM_CHAR here.
      if (!PassesWholeNumberFilter(static_cast<unsigned>(wp))) return 0;
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      RemovePropA(w, kBaseProcProp);
      break;
  }
  return CallWindowProcA(base, w, msg, wp, lp);
}

}  // namespace

HWND CreateEditBox(HWND parent, int id, int x, int y, int w, int h, const char* text, bool tabStop) {
  DWORD style = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | (tabStop ? WS_TABSTOP : 0);
  HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", text, style, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (!edit) return nullptr;
  SendMessageA(edit, EM_LIMITTEXT, 0, 0);  // the system maximum
  SendMessageA(edit, EM_SETSEL, 0, 0);
  SetPropA(edit, kBaseProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtrA(edit, GWLP_WNDPROC)));
  SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FilteredEditProc));
  return edit;
}

std::string EditBoxText(HWND edit) {
  int n = GetWindowTextLengthA(edit);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = GetWindowTextA(edit, s.data(), n + 1);
  s.resize(n > 0 ? n : 0);
  return s;
}

}  // namespace zt::app
