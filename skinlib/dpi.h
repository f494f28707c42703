// The scale of the window being painted: the skin's figures are pixels at 96 DPI, scaled by
// the DPI of that window.
#pragma once

#include <windows.h>

namespace zt::skinlib {

// GetDpiForWindow where the system has it (looked up once), else the DC's LOGPIXELSY, else
// the screen's.
int DpiOf(HWND w, HDC dc = nullptr);

// A figure at 96 DPI in pixels at dpi, rounded as MulDiv rounds; exact at 96.
inline int Px(int value, int dpi) {
  return dpi == USER_DEFAULT_SCREEN_DPI ? value : MulDiv(value, dpi, USER_DEFAULT_SCREEN_DPI);
}
inline float PxF(float value, int dpi) {
  return dpi == USER_DEFAULT_SCREEN_DPI ? value : value * static_cast<float>(dpi) / USER_DEFAULT_SCREEN_DPI;
}

// The font, made for baseDpi, at dpi: the font itself where the two agree, else a scaled copy
// kept for the life of the process, as windows may be given it (one per font and DPI in use:
// a handful at most).
HFONT FontAtDpi(HFONT font, int baseDpi, int dpi);
// The DPI that the system's own metrics and stock fonts are made for.
int SystemDpi();

}  // namespace zt::skinlib
