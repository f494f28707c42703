#include "skinlib/button_painter.h"

#include <algorithm>

#include "base/font_face.h"
#include "skinlib/skin_scale.h"
#include "skinlib/focus_cues.h"
#include "skinlib/gdi.h"
#include "skinlib/theme.h"
#include "skinlib/window_text.h"

namespace zt::skinlib {
namespace {

void PaintButton(const WindowState& s, HWND w, HDC target) {
  const Theme* theme = CurrentTheme();
  if (!theme) return;
  const SkinValues& v = theme->values();
  RECT rc;
  GetClientRect(w, &rc);
  Canvas c(target, rc.right, rc.bottom);
  if (!c.ok()) return;
  HDC dc = c.dc();

  // Around the rounded corners shows whatever the parent paints there.
  HBRUSH around = reinterpret_cast<HBRUSH>(
      SendMessageA(GetParent(w), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w)));
  FillRect(dc, &rc, around ? around : theme->face());

  const LRESULT state = SendMessageA(w, BM_GETSTATE, 0, 0);
  const bool enabled = IsWindowEnabled(w) != FALSE;
  // The stock button tracks the press, so Space counts as well as the mouse; a button held by
  // Space with the pointer elsewhere is pressed but not hot.
  const bool pressed = enabled && (state & BST_PUSHED);
  const bool hot = enabled && s.hot;
  const bool focused = enabled && GetFocus() == w && !FocusCuesHidden(w);
  // The button Enter presses: a border of its own, two pixels wide.
  const bool isDefault = (GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  const int edge96 = isDefault ? 2 : 1;

  Surface px = c.surface();
  const int dpi = WindowDpi(w);
  const int edge = Px(edge96, dpi);
  const float radius = static_cast<float>(Px(v.buttonRadius, dpi));
  Shape outer{{0, 0, rc.right, rc.bottom}, radius, radius};
  // Taking the edge off the radius keeps the border equally wide round the corners: radius 6 with
  // edge 2 gives 4 inside. An edge wider than the radius gives square inner corners.
  const float innerRadius = std::max(radius - edge, 0.0f);
  Shape inner{{edge, edge, rc.right - edge, rc.bottom - edge}, innerRadius, innerRadius};
  if (!enabled) {
    FillShape(px, outer, Mix(ToColor(v.buttonBorder), ToColor(v.buttonFaceDisabled), 96),
              Mix(ToColor(v.buttonBorder), ToColor(v.buttonFaceDisabled), 96));
    FillShape(px, inner, ToColor(v.buttonFaceDisabled), ToColor(v.buttonFaceDisabled));
  } else {
    Color border = ToColor(hot || pressed ? v.buttonBorderHot : isDefault ? v.buttonBorderDefault : v.buttonBorder);
    const Gradient& g = pressed ? v.buttonPressed : hot ? v.buttonHot : v.button;
    FillShape(px, outer, border, border);
    // Drawn over the filled outer shape, which is left showing as a border edge pixels wide; the
    // order matters.
    FillShape(px, inner, ToColor(g.top), ToColor(g.bottom));
  }
  const int ring = Px(3, dpi);
  if (focused) DotBox(px, {ring, ring, rc.right - ring, rc.bottom - ring}, ToColor(v.focusRing));

  WindowText text(w);
  if (const int n = text.size(); n > 0) {
    HFONT own = reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0));
    if (own && !zt::FontSpells(dc, own, text.data(), n)) own = FontAtDpi(theme->textFont(), SystemDpi(), dpi);
    Selection font(dc, own);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(enabled ? v.buttonText : v.buttonTextDisabled));
    UINT flags = DT_CENTER | DT_NOCLIP;
    if (SendMessageA(w, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) flags |= DT_HIDEPREFIX;
    const int padX = Px(4, dpi), padY = Px(2, dpi);
    RECT tr{padX, padY, rc.right - padX, rc.bottom - padY};
    if (pressed) OffsetRect(&tr, Px(1, dpi), Px(1, dpi));
    if (GetWindowLongA(w, GWL_STYLE) & BS_MULTILINE) {
      // Word-wrapped text, centred as a block.
      RECT probe = tr;
      // DT_VCENTER works with single-line text only, so the wrapped height is measured first.
      // DT_CALCRECT changes its rectangle, hence the copy. In a space 40 high, text 26 high leaves
      // 14, so it starts 7 lower; text too tall starts at the top.
      int h = DrawTextW(dc, text.data(), n, &probe, flags | DT_WORDBREAK | DT_CALCRECT);
      int extra = (tr.bottom - tr.top) - h;
      if (extra > 0) tr.top += extra / 2;
      DrawTextW(dc, text.data(), n, &tr, flags | DT_WORDBREAK);
    } else {
      DrawTextW(dc, text.data(), n, &tr, flags | DT_SINGLELINE | DT_VCENTER);
    }
  }
  c.CopyTo(target);
}

void Repaint(WindowState& s, HWND w) {
  if (!IsWindowVisible(w)) return;
  WindowDc dc(w, false);
  if (dc.get()) PaintButton(s, w, dc.get());
}

bool CursorInside(HWND w) {
  POINT p;
  GetCursorPos(&p);
  RECT r;
  GetWindowRect(w, &r);
  // The second test rejects a point where another window covers the button.
  return PtInRect(&r, p) && WindowFromPoint(p) == w;
}

void SetHot(WindowState& s, HWND w, bool hot) {
  // Windows drops the request once it has sent WM_MOUSELEAVE, so each new entry has to ask again;
  // leaveTracked stays false if asking fails, and the next move retries.
  if (hot && !s.leaveTracked) {
    TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, w, 0};
    s.leaveTracked = TrackMouseEvent(&t) != FALSE;
  }
  if (s.hot == hot) return;
  s.hot = hot;
  Repaint(s, w);
}

}  // namespace

LRESULT ButtonMessage(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PaintDc paint(w);
      if (paint.get()) PaintButton(s, w, paint.get());
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintButton(s, w, reinterpret_cast<HDC>(wp));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE: {
      LRESULT r = CallOriginal(s, w, msg, wp, lp);
      if (WindowState* again = StateOf(w)) {
        RECT rc;
        GetClientRect(w, &rc);
        POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        SetHot(*again, w, PtInRect(&rc, p) != FALSE);
      }
      return r;
    }
    case WM_MOUSELEAVE:
      s.leaveTracked = false;
      // While the button holds the capture the pointer may be outside and come back.
      SetHot(s, w, GetCapture() == w && CursorInside(w));
      break;
    case WM_CAPTURECHANGED:
      return CallThenRepaint(
          s, w, msg, wp, lp,
          [](WindowState& again, HWND b) {
            again.hot = CursorInside(b);
            Repaint(again, b);
          });
    // The stock button draws itself straight away on these; the skin draws over it.
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETSTYLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_UPDATEUISTATE:
      return CallThenRepaint(s, w, msg, wp, lp, Repaint);
  }
  return CallOriginal(s, w, msg, wp, lp);
}

}  // namespace zt::skinlib
