#include "skinlib/frame_painter.h"

#include <algorithm>

#include "skinlib/cjk_text.h"
#include "skinlib/skin_scale.h"
#include "skinlib/focus_cues.h"
#include "skinlib/gdi.h"
#include "skinlib/message_box.h"
#include "skinlib/system_calls.h"
#include "skinlib/theme.h"
#include "skinlib/window_text.h"

namespace zt::skinlib {
namespace {

constexpr UINT kDrawCaption = 0x00AE, kDrawFrame = 0x00AF;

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
  int top = DialogFooterTop(w);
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
    int top = DialogFooterTop(w);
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

// The system's client area, with its top moved to the skin's band below the top border: frames
// and dialogs alike, so that a message box's caption matches its owner's.
LRESULT OnNcCalcSize(WindowState& s, HWND w, WPARAM wp, LPARAM lp) {
  RECT* proposed = wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
  const RECT window = *proposed;
  LRESULT r = CallOriginal(s, w, WM_NCCALCSIZE, wp, lp);
  if (IsIconic(w)) return r;
  RECT& client = *proposed;
  const int border = client.left - window.left;
  const int top = window.top + border + Px(kCaptionBand, WindowDpi(w));
  if (border >= 0 && top <= client.bottom) client.top = top;
  return r;
}

// The active look follows the activation, the original's answer included: a window that
// refuses to lose its activation keeps the active caption. lParam -1 asks the original not to
// paint; only a visual style ignores that (so Windows documents it), and the skinned window has
// none, nor a frame drawn by the compositor. The low word is the state: the high word is set
// for a window being minimised or restored.
LRESULT OnNcActivate(WindowState& s, HWND w, WPARAM wp) {
  LRESULT r = CallOriginal(s, w, WM_NCACTIVATE, wp, static_cast<LPARAM>(-1));
  WindowState* again = StateOf(w);
  if (!again) return r;
  again->active = LOWORD(wp) != FALSE || r == FALSE;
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
    // The system stores the text or icon and, on an unthemed window, draws its own caption at
    // once: no flag of these messages holds that back (see CallThenRepaint).
    case WM_SETTEXT:
    case WM_SETICON:
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
    case WM_SYSCOLORCHANGE:
      return CallThenRepaint(s, w, msg, wp, lp, PaintFrame);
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
