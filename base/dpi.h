// The display scale, one answer for the program and its skin library alike: every pixel
// figure is a figure at 96 DPI, scaled by the DPI of the window that shows it. The DPI
// functions of newer systems are optional and bound from the system folder; without them a
// window takes its screen's scale, and without that the system's. (Wine has GetDpiForWindow, so
// under it only the first link of the chain runs; the tests reach the others through the entries.)
#pragma once

#include <windows.h>

#include "base/handles.h"
#include "base/system_functions.h"

// The functions the scale is read with are optional entries of base/system_functions.h
// (api::optional::GetDpiForWindow and the others); tests replace them there, for the program
// and the skin library's sources alike.
namespace zt {

constexpr int kDesignDpi = USER_DEFAULT_SCREEN_DPI;

// MulDiv(value, dpi, 96): rounded to the nearest pixel, exact at 96.
inline int ScaleToDpi(int value, int dpi) { return dpi == kDesignDpi ? value : MulDiv(value, dpi, kDesignDpi); }

// A copy of the font, made for fromDpi, at toDpi: its LOGFONT with height and width scaled.
// Empty where the two agree or the font cannot be made.
Font ScaledFont(HFONT font, int fromDpi, int toDpi);

// GetDpiForSystem where it exists, else the screen's LOGPIXELSY, else 96.
int SystemDpi();
// GetDpiForWindow where it exists (Windows 10 1607 on); else GetDpiForMonitor for the screen
// the window is on (Windows 8.1 and the first Windows 10); else the system DPI.
int WindowDpi(HWND w);
// GetSystemMetricsForDpi where it exists, else the system's metric scaled from the system DPI.
int SystemMetricForDpi(int index, int dpi);

// For a top-level window's WM_NCCREATE: where the process is per-monitor aware of the first
// kind only (Windows 10 1607, which knows no second kind), the system sizes the caption and
// frame at the system DPI unless the window asks otherwise; asked, they follow the window's
// DPI, the scale the skin draws them at. A later system scales them itself and ignores it;
// an earlier one lacks the function.
void EnableNonClientScaling(HWND w);

}  // namespace zt
