#include "skinlib/message_box.h"

#include <algorithm>

#include "base/font_face.h"
#include "skinlib/skin_scale.h"
#include "skinlib/gdi.h"
#include "skinlib/theme.h"
#include "skinlib/window_text.h"

namespace zt::skinlib {
namespace {

constexpr int kFooterMargin = 10;  // space above the button row of a dialog
constexpr int kBoxTextMargin = 11;  // room above a message box's content, and as much below

// A dialog seen as its content (text, icon, other controls) above a row of push buttons, in
// client coordinates.
struct DialogRows {
  bool buttonRow = false;  // the buttons sit in a row below all the content
  int contentTop = 0, contentBottom = 0;
  int buttonTop = 0, buttonBottom = 0;
  int buttonLeft = 0, buttonRight = 0;
};

bool IsPushButton(HWND c) {
  char cls[16] = {};
  GetClassNameA(c, cls, sizeof cls);
  DWORD type = GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK;
  return lstrcmpiA(cls, "Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// An icon control with no picture (a message box without an icon) takes no room.
bool IsEmptyIcon(HWND c) {
  char cls[16] = {};
  GetClassNameA(c, cls, sizeof cls);
  return lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
         SendMessageA(c, STM_GETICON, 0, 0) == 0;
}

RECT ChildRect(HWND dialog, HWND c) {
  RECT r;
  GetWindowRect(c, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

DialogRows ScanDialog(HWND dialog) {
  DialogRows d;
  bool anyButton = false;
  d.buttonTop = d.buttonLeft = d.contentTop = 1 << 30;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The style, not IsWindowVisible: a dialog is laid out before it is shown.
    if (!(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE) || IsEmptyIcon(c)) continue;
    RECT r = ChildRect(dialog, c);
    if (IsPushButton(c)) {
      anyButton = true;
      d.buttonTop = std::min<int>(d.buttonTop, r.top);
      d.buttonBottom = std::max<int>(d.buttonBottom, r.bottom);
      d.buttonLeft = std::min<int>(d.buttonLeft, r.left);
      d.buttonRight = std::max<int>(d.buttonRight, r.right);
    } else {
      d.contentTop = std::min<int>(d.contentTop, r.top);
      d.contentBottom = std::max<int>(d.contentBottom, r.bottom);
    }
  }
  d.buttonRow = anyButton && d.contentBottom <= d.buttonTop;
  return d;
}

}  // namespace

int DialogFooterTop(HWND dialog) {
  DialogRows d = ScanDialog(dialog);
  if (!d.buttonRow) return -1;
  return std::max(d.contentBottom + 1, d.buttonTop - Px(kFooterMargin, WindowDpi(dialog)));
}

namespace {

// A message box as the system builds one: its text (control 0xFFFF), perhaps an icon, and
// buttons with the standard answers. Other dialogs keep the layout their authors gave them.
bool LooksLikeMessageBox(HWND box) {
  int statics = 0, buttons = 0;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[16] = {};
    GetClassNameA(c, cls, sizeof cls);
    int id = GetDlgCtrlID(c);
    if (lstrcmpiA(cls, "Static") == 0) {
      ++statics;
    } else if (IsPushButton(c) && id >= IDOK && id <= IDCONTINUE) {
      ++buttons;
    } else {
      return false;
    }
  }
  return GetDlgItem(box, 0xFFFF) && statics <= 2 && buttons > 0;
}

// A box text whose font lacks its glyphs (a Chinese text on a system whose message font is
// not Chinese, under Wine) gets the skin's text font, before the box is laid out again.
void GiveBoxTextItsGlyphs(HWND text) {
  WindowText t(text);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
  WindowDc dc(text, false);
  if (font && dc.get() && !zt::FontSpells(dc.get(), font, t.data(), t.size()))
    SendMessageW(text, WM_SETFONT,
                 reinterpret_cast<WPARAM>(FontAtDpi(CurrentTheme()->textFont(), SystemDpi(), WindowDpi(text))), FALSE);
}

// Height of a static control's text in its own font, wrapped at this width.
int TextHeight(HWND text, int width) {
  WindowText t(text);
  WindowDc dc(text, false);
  if (!dc.get()) return 0;
  Selection font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  DrawTextW(dc.get(), t.size() ? t.data() : L" ", t.size() ? t.size() : 1, &r,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  return r.bottom - r.top;
}

}  // namespace

// The system lays message boxes out tightly, and for the font it chose; the skin gives the
// content (text and icon) the same room above and below, all at the box's DPI, the button row
// a strip of its own, and a width that does not squeeze a short text's box to its button.
void RelayoutMessageBox(HWND box) {
  if (!LooksLikeMessageBox(box)) return;
  HWND text = GetDlgItem(box, 0xFFFF);
  GiveBoxTextItsGlyphs(text);
  RECT client;
  GetClientRect(box, &client);
  const int dpi = WindowDpi(box);
  const int pad = Px(kBoxTextMargin, dpi), minWidth = Px(200, dpi), margin = Px(kFooterMargin, dpi);
  int dw = std::max(0, minWidth - static_cast<int>(client.right));
  // The text's rectangle as tall as its lines in the font it now has, so that centring the
  // rectangle centres the text.
  RECT t = ChildRect(box, text);
  if (int h = TextHeight(text, t.right - t.left + dw))
    SetWindowPos(text, nullptr, 0, 0, t.right - t.left + dw, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // An empty icon control would still paint its background across the strip.
    if (IsEmptyIcon(c)) ShowWindow(c, SW_HIDE);
  }
  DialogRows d = ScanDialog(box);
  if (!d.buttonRow) return;
  int shift = pad - d.contentTop;
  int dy = d.contentBottom + shift + pad + margin - d.buttonTop;
  int newBottom = d.buttonBottom + dy + margin;
  int dh = newBottom - static_cast<int>(client.bottom);
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT r = ChildRect(box, c);
    if (IsPushButton(c)) {
      SetWindowPos(c, nullptr, r.left + dw / 2, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      SetWindowPos(c, nullptr, r.left, r.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  RECT wr;
  GetWindowRect(box, &wr);
  SetWindowPos(box, nullptr, wr.left - dw / 2, wr.top - dh / 2, wr.right - wr.left + dw, wr.bottom - wr.top + dh,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zt::skinlib
