#include "skinlib/caption_buttons.h"

#include <algorithm>

#include "skinlib/skin_scale.h"
#include "skinlib/theme.h"

namespace zt::skinlib {
namespace {

int Index(CaptionButton b) { return static_cast<int>(b); }

void Place(CaptionButtons& out, CaptionButton b, const RECT& r, bool enabled) {
  out.rect[Index(b)] = r;
  out.enabled[Index(b)] = enabled;
}

void CloseGlyph(Surface& px, float cx, float cy, float arm, float pen, Color c) {
  StrokeLine(px, cx - arm, cy - arm, cx + arm, cy + arm, pen, c);
  StrokeLine(px, cx - arm, cy + arm, cx + arm, cy - arm, pen, c);
}

// A window outline with a heavier top edge, as the maximise glyph has always looked.
void WindowGlyph(Surface& px, int left, int top, int side, Color c) {
  StrokeShape(px, {{left, top, left + side, top + side}, 0, 0}, 1.0f, c);
  FillBox(px, {left, top, left + side, top + 2}, c);
}

// Two overlapping windows: the front one whole, of the back one what shows above and beside it.
void RestoreGlyph(Surface& px, int left, int top, int side, Color c) {
  // The back window sits 2 pixels right and up. With left and top 10 and side 8, the front covers
  // 10 to 18 both ways and the back 12 to 20 across, 8 to 16 down; the four boxes are its top
  // edge, right edge and the two stubs that reach the front window.
  const int back = 2;
  FillBox(px, {left + back, top - back, left + side + back, top - back + 2}, c);
  FillBox(px, {left + side + back - 1, top - back, left + side + back, top + side - back}, c);
  FillBox(px, {left + back, top - back, left + back + 1, top}, c);
  FillBox(px, {left + side, top + side - back - 1, left + side + back, top + side - back}, c);
  WindowGlyph(px, left, top, side, c);
}

void HelpGlyph(Surface& px, float cx, float cy, float arm, float pen, Color c) {
  const float r = arm * 0.75f;
  // Points in units of r around the centre, y downwards; six strokes join the seven into the hook
  // and stem. The r * 0.5f added to y moves them down to balance the mark.
  const float pts[][2] = {{-1.0f, -1.1f}, {-0.55f, -1.65f}, {0.2f, -1.75f}, {0.9f, -1.3f},
                          {0.85f, -0.6f}, {0.0f, -0.05f}, {0.0f, 0.45f}};
  for (size_t i = 0; i + 1 < sizeof pts / sizeof pts[0]; ++i)
    StrokeLine(px, cx + pts[i][0] * r, cy + pts[i][1] * r + r * 0.5f, cx + pts[i + 1][0] * r,
               cy + pts[i + 1][1] * r + r * 0.5f, pen, c);
  // A very short, thicker stroke makes the dot.
  StrokeLine(px, cx, cy + r * 1.55f, cx, cy + r * 1.6f, pen * 1.3f, c);
}

}  // namespace

CaptionButton CaptionButtons::At(POINT p) const {
  // Starts past None. A missing button's empty rectangle contains no point, but a disabled button
  // is still found, so callers check usable() before acting. PtInRect leaves out the right edge,
  // so neighbours that touch do not both match.
  for (int i = 1; i < kCount; ++i)
    if (PtInRect(&rect[i], p)) return static_cast<CaptionButton>(i);
  return CaptionButton::None;
}

void LayOutCaptionButtons(HWND w, const RECT& band, int& right, CaptionButtons& out) {
  out = {};
  const DWORD style = GetWindowLongA(w, GWL_STYLE), ex = GetWindowLongA(w, GWL_EXSTYLE);
  if (!(style & WS_SYSMENU)) return;
  const int bandHeight = band.bottom - band.top;
  // With a band 28 high at 96 DPI, h is 24 and wd 36. From right = 300, Close takes 264 to 300,
  // Max 228 to 264 and Min 192 to 228, leaving right at 192. MeasureFrame turns away bands under 8
  // pixels at 96 DPI, which keeps h positive.
  const int h = bandHeight - Px(4, WindowDpi(w));
  const int wd = h + h / 2;
  const int top = band.top + (bandHeight - h) / 2;
  auto next = [&](CaptionButton b, bool enabled) {
    Place(out, b, {right - wd, top, right, top + h}, enabled);
    right -= wd;
  };
  next(CaptionButton::Close, true);
  if (ex & WS_EX_TOOLWINDOW) return;
  // As the system does it: either box brings both buttons, the one not asked for disabled;
  // help only on a frame without them.
  const bool canMax = (style & WS_MAXIMIZEBOX) != 0, canMin = (style & WS_MINIMIZEBOX) != 0;
  if (canMax || canMin) {
    next(CaptionButton::Max, canMax);
    next(CaptionButton::Min, canMin);
  } else if (ex & WS_EX_CONTEXTHELP) {
    next(CaptionButton::Help, true);
  }
}

LRESULT HitCodeOf(CaptionButton b) {
  switch (b) {
    case CaptionButton::Close: return HTCLOSE;
    case CaptionButton::Max: return HTMAXBUTTON;
    case CaptionButton::Min: return HTMINBUTTON;
    case CaptionButton::Help: return HTHELP;
    case CaptionButton::None: break;
  }
  return HTNOWHERE;
}

// The inverse of HitCodeOf; other codes, HTCAPTION among them, give None, which the frame painter
// takes as not a button.
CaptionButton ButtonOfHitCode(WPARAM code) {
  switch (code) {
    case HTCLOSE: return CaptionButton::Close;
    case HTMAXBUTTON: return CaptionButton::Max;
    case HTMINBUTTON: return CaptionButton::Min;
    case HTHELP: return CaptionButton::Help;
  }
  return CaptionButton::None;
}

// Max depends on whether the window is maximised at the time of the call. None also ends at
// SC_CLOSE, so pass a real button.
WPARAM CommandOf(HWND w, CaptionButton b) {
  switch (b) {
    case CaptionButton::Max: return IsZoomed(w) ? SC_RESTORE : SC_MAXIMIZE;
    case CaptionButton::Min: return SC_MINIMIZE;
    case CaptionButton::Help: return SC_CONTEXTHELP;
    case CaptionButton::Close:
    case CaptionButton::None: break;
  }
  return SC_CLOSE;
}

void PaintCaptionButtons(Surface& px, const CaptionButtons& buttons, const CaptionButtonLook& look,
                         const SkinValues& v) {
  const Gradient& cap = look.active ? v.caption : v.captionInactive;
  for (int i = 1; i < CaptionButtons::kCount; ++i) {
    const auto which = static_cast<CaptionButton>(i);
    if (!buttons.has(which)) continue;
    const RECT& r = buttons.of(which);
    Box b{r.left, r.top, r.right, r.bottom};
    const bool usable = buttons.usable(which);
    const bool pressed = usable && look.pressed == which;
    const bool lit = usable && (pressed || look.hot == which);
    const bool close = which == CaptionButton::Close;
    if (lit) {
      // The close button warns in red; the others only lift from the caption.
      Color fill = close ? ToColor(pressed ? v.closePressed : v.closeHot)
                         : Mix(ToColor(cap.bottom), ToColor(v.captionText), pressed ? 80 : 48);
      const float round = static_cast<float>(Px(3, look.dpi));
      FillShape(px, {b, round, round}, fill, fill);
    }
    Color glyph = ToColor(lit && close ? v.closeGlyphHot : v.closeGlyph);
    if (!look.active && !lit) glyph = ToColor(v.captionTextInactive);
    // Comes last, so that a disabled button fades from whichever glyph colour was chosen above.
    if (!usable) glyph = Mix(glyph, ToColor(cap.bottom), 150);

    float cx = (b.left + b.right) * 0.5f, cy = (b.top + b.bottom) * 0.5f;
    // The floor of 2.5 pixels at 96 DPI applies to buttons up to 11 high. At height 24 the arm is
    // 5.28 and side rounds to 11; centred on x = 282, left becomes 277.
    float arm = std::max(PxF(2.5f, look.dpi), b.height() * 0.22f);
    float pen = PxF(b.height() >= Px(18, look.dpi) ? 1.6f : 1.3f, look.dpi);
    int side = static_cast<int>(arm * 2.0f + 0.5f);
    int left = static_cast<int>(cx - side * 0.5f + 0.5f), top = static_cast<int>(cy - side * 0.5f + 0.5f);
    switch (which) {
      case CaptionButton::Close:
        CloseGlyph(px, cx, cy, arm, pen, glyph);
        break;
      case CaptionButton::Max:
        // The back window adds 2 pixels above and to the right, so the front one shrinks by 1 and
        // moves left and down by 1 to keep the pair centred: side 11 at 277 becomes side 10 at
        // 276, the whole reaching from 276 to 288 around 282.
        if (look.zoomed) RestoreGlyph(px, left - 1, top + 1, side - 1, glyph);
        else WindowGlyph(px, left, top, side, glyph);
        break;
      case CaptionButton::Min:
        // The bar lies along the bottom of the square the maximise glyph fills, so the two line
        // up.
        FillBox(px, {left, top + side - 2, left + side, top + side}, glyph);
        break;
      case CaptionButton::Help:
        HelpGlyph(px, cx, cy, arm, pen, glyph);
        break;
      case CaptionButton::None:
        break;
    }
  }
}

}  // namespace zt::skinlib
