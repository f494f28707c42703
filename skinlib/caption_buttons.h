// The caption bar's buttons: close, maximise (restore while maximised), minimise and help, as
// the window's styles ask for them, with their places, their looks and the commands they give.
// The skin draws every button the window has, so none of a window's functions goes missing.
#pragma once

#include <windows.h>

#include "skinlib/raster.h"
#include "skinlib/skin_file.h"

namespace zt::skinlib {

enum class CaptionButton { None, Close, Max, Min, Help };

struct CaptionButtons {
  static constexpr int kCount = 5;  // indexed by CaptionButton; None stays empty
  RECT rect[kCount]{};              // window coordinates; empty when the window lacks it
  bool enabled[kCount]{};

  const RECT& of(CaptionButton b) const { return rect[static_cast<int>(b)]; }
  bool has(CaptionButton b) const { return !IsRectEmpty(&of(b)); }
  bool usable(CaptionButton b) const { return has(b) && enabled[static_cast<int>(b)]; }
  CaptionButton At(POINT p) const;
};

// Places the buttons from the right end of the caption band leftwards; right becomes the left
// edge of the leftmost one.
void LayOutCaptionButtons(HWND w, const RECT& band, int& right, CaptionButtons& out);

LRESULT HitCodeOf(CaptionButton b);
CaptionButton ButtonOfHitCode(WPARAM code);
// The WM_SYSCOMMAND a click on the button gives.
WPARAM CommandOf(HWND w, CaptionButton b);

struct CaptionButtonLook {
  CaptionButton hot = CaptionButton::None;
  CaptionButton pressed = CaptionButton::None;
  bool active = false;   // the window is the active one
  bool zoomed = false;   // maximised: the maximise button shows the restore glyph
  int dpi = USER_DEFAULT_SCREEN_DPI;  // of the window: the figures below are at 96
};
void PaintCaptionButtons(Surface& px, const CaptionButtons& buttons, const CaptionButtonLook& look,
                         const SkinValues& v);

}  // namespace zt::skinlib
