// The skin's figures are pixels at 96 DPI, scaled by the DPI of the window being painted:
// WindowDpi, the one answer the program lays its controls out by too.
#pragma once

#include <windows.h>

#include "base/dpi.h"

namespace zt::skinlib {

// A figure at 96 DPI in pixels at dpi: the painters' short name for ScaleToDpi.
inline constexpr auto& Px = ScaleToDpi;
inline float PxF(float value, int dpi) {
  return dpi == USER_DEFAULT_SCREEN_DPI ? value : value * static_cast<float>(dpi) / USER_DEFAULT_SCREEN_DPI;
}

// The font, made for baseDpi, at dpi: the font itself where the two agree, else a scaled copy
// kept for the life of the process, as windows may be given it (one per font and DPI in use:
// a handful at most).
HFONT FontAtDpi(HFONT font, int baseDpi, int dpi);

}  // namespace zt::skinlib
