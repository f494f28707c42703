#include "skinlib/frame_painter.h"

#include <algorithm>

#include "base/font_face.h"
#include "skinlib/cjk_text.h"
#include "skinlib/dpi.h"
#include "skinlib/focus_cues.h"
#include "skinlib/gdi.h"
#include "skinlib/system_calls.h"
#include "skinlib/theme.h"
#include "skinlib/window_text.h"

namespace zt::skinlib {
namespace {

constexpr int kFooterMargin = 10;  // space above the button row of a dialog
constexpr int kBoxTextMargin = 11;  // room above a message box's content, and as much below
constexpr UINT kDrawCaption = 0x00AE, kDrawFrame = 0x00AF;
// The skin's caption band, below the top border, at 96 DPI: what its icon, title and close
// button are drawn for, whatever height the system's captions have (an accessibility setting
// can make those twice as tall, and a window laid out for its outer size would lose the
// bottom of its client area).
constexpr int kCaptionBand = 19;

HICON SmallIconOf(HWND w) {
  // Dialog frames carry no icon in their caption.
  if (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) return nullptr;
  if (!(GetWindowLongA(w, GWL_STYLE) & WS_SYSMENU)) return nullptr;
  auto ask = [&](WPARAM which) {
    DWORD_PTR r = 0;
    SendMessageTimeoutA(w, WM_GETICON, which, 0, SMTO_ABORTIFHUNG, 100, &r);
    return reinterpret_cast<HICON>(r);
  };
  HICON icon = ask(ICON_SMALL);
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrA(w, GCLP_HICONSM));
  if (!icon) icon = ask(ICON_BIG);
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrA(w, GCLP_HICON));
  return icon;
}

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

// Top of the strip that holds a dialog's buttons, in client coordinates; -1 when the dialog
// has no row of buttons below its content.
int FooterTop(HWND dialog) {
  DialogRows d = ScanDialog(dialog);
  if (!d.buttonRow) return -1;
  return std::max(d.contentBottom + 1, d.buttonTop - Px(kFooterMargin, WindowDpi(dialog)));
}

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

void PaintFrame(const WindowState& s, HWND w) {
  const Theme* theme = CurrentTheme();
  if (!theme || !IsWindowVisible(w) || IsIconic(w)) return;
  const SkinValues& v = theme->values();
  FrameLayout L = MeasureFrame(w);
  WindowDc target(w, true);
  if (!target.get()) return;
  Canvas c(target.get(), L.width, L.height);
  if (!c.ok()) return;

  Surface px = c.surface();
  const bool active = s.active;
  const Color frame = ToColor(active ? v.frame : v.frameInactive);
  const Gradient& cap = active ? v.caption : v.captionInactive;
  const int dpi = WindowDpi(w);
  const int line = Px(1, dpi);
  const float radius = static_cast<float>(Px(v.cornerRadius, dpi));

  FillBox(px, {0, 0, L.width, L.height}, frame);
  // The band reaches up over the top border, so the outline stays one line wide all round.
  Shape band{{line, line, L.width - line, static_cast<int>(L.client.top) - line},
             std::max(radius - line, 0.0f), 0};
  FillShape(px, band, ToColor(cap.top), ToColor(cap.bottom));
  // Inactive frames lose the lift: the inner line fades toward the client.
  Color inner = active ? ToColor(v.frameHighlight) : Mix(ToColor(v.frameInactive), ToColor(v.face), 128);
  Box around{static_cast<int>(L.client.left) - line, static_cast<int>(L.client.top) - line,
             static_cast<int>(L.client.right) + line, static_cast<int>(L.client.bottom) + line};
  FillBox(px, {around.left, around.top, around.right, around.top + line}, inner);
  FillBox(px, {around.left, around.bottom - line, around.right, around.bottom}, inner);
  FillBox(px, {around.left, around.top, around.left + line, around.bottom}, inner);
  FillBox(px, {around.right - line, around.top, around.right, around.bottom}, inner);

  PaintCaptionButtons(px, L.buttons, {s.hotButton, s.pressedButton, active, IsZoomed(w) != FALSE, dpi}, v);

  HDC dc = c.dc();
  if (!IsRectEmpty(&L.icon)) {
    if (HICON icon = SmallIconOf(w))
      DrawIconEx(dc, L.icon.left, L.icon.top, icon, L.icon.right - L.icon.left, L.icon.bottom - L.icon.top, 0,
                 nullptr, DI_NORMAL);
  }
  WindowText text(w);
  if (text.size() > 0) {
    HFONT caption = ContainsCjk(text.data(), text.size()) ? theme->captionFontPlain() : theme->captionFont();
    Selection font(dc, FontAtDpi(caption, SystemDpi(), dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(active ? v.captionText : v.captionTextInactive));
    RECT tr = L.title;
    DrawTextW(dc, text.data(), text.size(), &tr, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }

  ExcludeClipRect(target.get(), L.client.left, L.client.top, L.client.right, L.client.bottom);
  c.CopyTo(target.get());
}

void EraseClient(const WindowState& s, HWND w, HDC dc) {
  const Theme* theme = CurrentTheme();
  RECT rc;
  GetClientRect(w, &rc);
  if (s.kind != Kind::Dialog) {
    FillRect(dc, &rc, theme->face());
    return;
  }
  FillRect(dc, &rc, theme->box());
  int top = FooterTop(w);
  if (top < 0) return;
  RECT strip{rc.left, top, rc.right, rc.bottom};
  FillRect(dc, &strip, theme->footer());
  // A hairline between text and buttons, a shade darker than the strip.
  const SkinValues& v = theme->values();
  Color line = Mix(ToColor(v.boxFooter), ToColor(v.boxText), 28);
  Brush lineBrush(CreateSolidBrush(RGB(RedOf(line), GreenOf(line), BlueOf(line))));
  RECT hair{rc.left, top, rc.right, top + 1};
  if (lineBrush) FillRect(dc, &hair, lineBrush.get());
}

LRESULT AnswerColours(const WindowState& s, HWND w, UINT msg, HDC dc, HWND control) {
  const Theme* theme = CurrentTheme();
  const SkinValues& v = theme->values();
  if (msg == WM_CTLCOLOREDIT) {
    SetTextColor(dc, ToColorRef(v.editText));
    SetBkColor(dc, ToColorRef(v.editBackground));
    return reinterpret_cast<LRESULT>(theme->edit());
  }
  if (s.kind != Kind::Dialog) {
    SetTextColor(dc, ToColorRef(v.text));
    SetBkColor(dc, ToColorRef(v.face));
    return reinterpret_cast<LRESULT>(theme->face());
  }
  SetTextColor(dc, ToColorRef(v.boxText));
  bool inFooter = false;
  if (msg == WM_CTLCOLORBTN && control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    int top = FooterTop(w);
    inFooter = top >= 0 && r.top >= top;
  }
  SetBkColor(dc, ToColorRef(inFooter ? v.boxFooter : v.boxBackground));
  return reinterpret_cast<LRESULT>(inFooter ? theme->footer() : theme->box());
}

POINT ScreenToWindow(HWND w, POINT screen) {
  RECT r;
  GetWindowRect(w, &r);
  return {screen.x - r.left, screen.y - r.top};
}

POINT ClientToWindow(HWND w, LPARAM lp) {
  POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  ClientToScreen(w, &p);
  return ScreenToWindow(w, p);
}

// A maximised window fills the work area with square corners.
void DropRegion(WindowState& s, HWND w) {
  if (!s.regionSize.cx && !s.regionSize.cy) return;
  s.regionSize = {};
  SetWindowRgn(w, nullptr, TRUE);
}

void ApplyRegion(WindowState& s, HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  SIZE size{r.right - r.left, r.bottom - r.top};
  if (IsZoomed(w)) {
    DropRegion(s, w);
    return;
  }
  if (size.cx == s.regionSize.cx && size.cy == s.regionSize.cy) return;
  s.regionSize = size;  // before SetWindowRgn, whose own move message comes back here
  int radius = Px(CurrentTheme()->values().cornerRadius, WindowDpi(w));
  Region rgn(CreateRectRgn(0, radius, size.cx, size.cy));
  if (radius > 0 && rgn) {
    Region top(CreateRoundRectRgn(0, 0, size.cx + 1, std::min<int>(size.cy, 3 * radius) + 1, 2 * radius, 2 * radius));
    if (top) CombineRgn(rgn.get(), rgn.get(), top.get(), RGN_OR);
  }
  // Even a plain rectangle matters: a window manager leaves a window with a region undecorated.
  // A region the window has taken belongs to the system.
  if (rgn && SetWindowRgn(w, rgn.get(), TRUE)) rgn.release();
}

// The system's own frame drawing, off while the skin draws the frame and on again after:
// the compositor's frame (absent under Wine and on old systems) and the visual style, which
// on Windows paints its themed caption over the skin at activation changes whatever the
// skin asks (Wine has no visual style that does).
void SetSystemFrame(HWND w, bool on) {
  const DWORD kNcRenderingPolicy = 2, kUseWindowStyle = 0, kDisabled = 1;
  const DWORD policy = on ? kUseWindowStyle : kDisabled;
  sys::DwmSetWindowAttribute.CallOr(E_NOTIMPL, w, kNcRenderingPolicy, &policy, sizeof policy);
  // An empty name list matches no theme class: the window is drawn unthemed. Null restores.
  if (on) sys::SetWindowTheme.CallOr(E_NOTIMPL, w, nullptr, nullptr);
  else sys::SetWindowTheme.CallOr(E_NOTIMPL, w, L"", L"");
}

// The system's client area, with its top moved to the skin's band below the top border.
LRESULT OnNcCalcSize(WindowState& s, HWND w, WPARAM wp, LPARAM lp) {
  RECT* proposed = wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
  const RECT window = *proposed;
  LRESULT r = CallOriginal(s, w, WM_NCCALCSIZE, wp, lp);
  if (s.kind != Kind::Frame || IsIconic(w)) return r;
  RECT& client = *proposed;
  const int border = client.left - window.left;
  const int top = window.top + border + Px(kCaptionBand, WindowDpi(w));
  if (border >= 0 && top <= client.bottom) client.top = top;
  return r;
}

// The active look follows the activation, the original's answer included: a window that
// refuses to lose its activation keeps the active caption. The original runs with the window
// hidden, so that it keeps the state and its answer but has nothing to paint on: lParam -1
// asks it not to paint, but a visual style ignores that (so Windows documents it).
LRESULT OnNcActivate(WindowState& s, HWND w, WPARAM wp) {
  LRESULT r = CallQuietly(s, w, WM_NCACTIVATE, wp, static_cast<LPARAM>(-1));
  WindowState* again = StateOf(w);
  if (!again) return r;
  again->active = wp != FALSE || r == FALSE;
  PaintFrame(*again, w);
  return r;
}

void SetButtonState(WindowState& s, HWND w, CaptionButton hot, CaptionButton pressed) {
  if (s.hotButton == hot && s.pressedButton == pressed) return;
  s.hotButton = hot;
  s.pressedButton = pressed;
  PaintFrame(s, w);
}

}  // namespace

FrameLayout MeasureFrame(HWND w) {
  FrameLayout L;
  RECT wr;
  GetWindowRect(w, &wr);
  L.width = wr.right - wr.left;
  L.height = wr.bottom - wr.top;
  RECT cr;
  GetClientRect(w, &cr);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  OffsetRect(&cr, -wr.left, -wr.top);
  L.client = cr;
  int border = std::max<int>(cr.left, 1);
  L.caption = {border, border, L.width - border, cr.top};
  int band = L.caption.bottom - L.caption.top;
  // The system sizes the caption band for the window's DPI; what the skin puts in it follows.
  const int dpi = WindowDpi(w);
  if (band < Px(8, dpi)) return L;

  int right = L.caption.right - Px(1, dpi);
  LayOutCaptionButtons(w, L.caption, right, L.buttons);
  int left = L.caption.left + Px(3, dpi);
  if (SmallIconOf(w)) {
    int size = std::min(Px(16, dpi), band - Px(2, dpi));
    int top = L.caption.top + (band - size) / 2;
    L.icon = {left, top, left + size, top + size};
    L.systemMenu = {L.caption.left, L.caption.top, L.icon.right + Px(2, dpi), L.caption.bottom};
    left += size + Px(4, dpi);
  } else {
    left += Px(2, dpi);
  }
  L.title = {left, L.caption.top, std::max(left, right - Px(4, dpi)), L.caption.bottom};
  return L;
}

void PrepareFrame(WindowState& s, HWND w) {
  s.active = GetActiveWindow() == w;
  s.regionSize = {};
  SetSystemFrame(w, false);
  // The client area moves to the skin's caption band.
  SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyRegion(s, w);
  RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ReleaseFrame(WindowState& s, HWND w) {
  DropRegion(s, w);
  SetSystemFrame(w, true);
  // Called while the skin leaves the window to the system: the system's own client area.
  SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT FrameMessage(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      LRESULT r = CallOriginal(s, w, msg, wp, lp);
      if (r != -1) PrepareFrame(s, w);
      return r;
    }
    case WM_INITDIALOG: {
      LRESULT r = CallOriginal(s, w, msg, wp, lp);
      if (s.kind == Kind::Dialog) {
        RelayoutMessageBox(w);
        InitialiseFocusCues(w);
      }
      return r;
    }
    case WM_WINDOWPOSCHANGED: {
      LRESULT r = CallOriginal(s, w, msg, wp, lp);
      if (WindowState* again = StateOf(w)) ApplyRegion(*again, w);
      return r;
    }
    case WM_NCPAINT:
      // A minimised window is the system's to draw: it has no caption band of its own.
      if (IsIconic(w)) break;
      PaintFrame(s, w);
      return 0;
    case WM_NCACTIVATE:
      return OnNcActivate(s, w, wp);
    case WM_NCCALCSIZE:
      return OnNcCalcSize(s, w, wp, lp);
    // Undocumented: the system's requests to draw the caption and the frame anew (themed
    // frames on Windows send them where the classic ones paint at once). The skin has drawn both.
    case kDrawCaption:
    case kDrawFrame:
      return 0;
    case WM_SETTEXT:
    case WM_SETICON: {
      LRESULT r = CallQuietly(s, w, msg, wp, lp);
      PaintFrame(s, w);
      return r;
    }
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
    case WM_SYSCOLORCHANGE: {
      LRESULT r = CallOriginal(s, w, msg, wp, lp);
      PaintFrame(s, w);
      return r;
    }
    case WM_ERASEBKGND:
      EraseClient(s, w, reinterpret_cast<HDC>(wp));
      return 1;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
      return AnswerColours(s, w, msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_NCHITTEST: {
      LRESULT r = CallOriginal(s, w, msg, wp, lp);
      FrameLayout L = MeasureFrame(w);
      POINT p = ScreenToWindow(w, {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
      CaptionButton b = L.buttons.At(p);
      if (b != CaptionButton::None) return HitCodeOf(b);
      // The icon opens the system menu, as on any window; a double-click on it closes.
      if (PtInRect(&L.systemMenu, p)) return HTSYSMENU;
      // The stock buttons and icon are not drawn where the skin has none, so their places
      // belong to the caption.
      if (r == HTCLOSE || r == HTMINBUTTON || r == HTMAXBUTTON || r == HTHELP || r == HTSYSMENU) return HTCAPTION;
      // The band is the skin's height, not the system's: all of it is caption.
      if (PtInRect(&L.caption, p) && (r == HTNOWHERE || r == HTCLIENT || r == HTMENU)) return HTCAPTION;
      return r;
    }
    case WM_NCMOUSEMOVE: {
      CaptionButton hot = ButtonOfHitCode(wp);
      if (hot != CaptionButton::None && !s.ncLeaveTracked) {
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE | TME_NONCLIENT, w, 0};
        s.ncLeaveTracked = TrackMouseEvent(&t) != FALSE;
      }
      if (s.trackedButton == CaptionButton::None) SetButtonState(s, w, hot, CaptionButton::None);
      if (hot != CaptionButton::None) return 0;
      break;
    }
    case WM_NCMOUSELEAVE:
      s.ncLeaveTracked = false;
      if (s.trackedButton == CaptionButton::None) SetButtonState(s, w, CaptionButton::None, CaptionButton::None);
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      CaptionButton b = ButtonOfHitCode(wp);
      if (b == CaptionButton::None) break;
      if (MeasureFrame(w).buttons.usable(b)) {
        s.trackedButton = b;
        SetCapture(w);
        SetButtonState(s, w, b, b);
      }
      return 0;
    }
    case WM_NCLBUTTONUP:
      if (ButtonOfHitCode(wp) != CaptionButton::None) return 0;
      break;
    case WM_MOUSEMOVE:
      if (s.trackedButton != CaptionButton::None) {
        FrameLayout L = MeasureFrame(w);
        CaptionButton b = s.trackedButton;
        bool inside = PtInRect(&L.buttons.of(b), ClientToWindow(w, lp)) != FALSE;
        SetButtonState(s, w, inside ? b : CaptionButton::None, inside ? b : CaptionButton::None);
        return 0;
      }
      if (s.hotButton != CaptionButton::None) SetButtonState(s, w, CaptionButton::None, CaptionButton::None);
      break;
    case WM_LBUTTONUP:
      if (s.trackedButton != CaptionButton::None) {
        FrameLayout L = MeasureFrame(w);
        CaptionButton b = s.trackedButton;
        bool inside = PtInRect(&L.buttons.of(b), ClientToWindow(w, lp)) != FALSE;
        s.trackedButton = CaptionButton::None;
        ReleaseCapture();
        SetButtonState(s, w, inside ? b : CaptionButton::None, CaptionButton::None);
        if (inside) {
          POINT screen{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
          ClientToScreen(w, &screen);
          // May destroy the window: nothing of s is touched afterwards.
          SendMessageA(w, WM_SYSCOMMAND, CommandOf(w, b), MAKELPARAM(screen.x, screen.y));
        }
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      if (s.trackedButton != CaptionButton::None && reinterpret_cast<HWND>(lp) != w) {
        s.trackedButton = CaptionButton::None;
        SetButtonState(s, w, CaptionButton::None, CaptionButton::None);
      }
      break;
    case WM_CANCELMODE:
      if (s.trackedButton != CaptionButton::None) ReleaseCapture();
      break;
  }
  return CallOriginal(s, w, msg, wp, lp);
}

}  // namespace zt::skinlib
