// The display scale: every pixel figure of the window is a figure at 96 DPI, scaled by the DPI
// of the window that shows it. The DPI functions of newer systems are optional; without them
// the system DPI stands for every window.
#pragma once

#include <windows.h>

#include "base/handles.h"

namespace zt::app {

constexpr int kDesignDpi = USER_DEFAULT_SCREEN_DPI;

// MulDiv(value, dpi, 96): rounded to the nearest pixel, exact at 96.
int ScaleToDpi(int value, int dpi);
RECT ScaleRectToDpi(int x, int y, int width, int height, int dpi);

// GetDpiForSystem where it exists, else the screen's LOGPIXELSY.
int SystemDpi();
// GetDpiForWindow where it exists, else the DPI of the window's screen (GetDpiForMonitor),
// else the system DPI.
int WindowDpi(HWND w);
// GetSystemMetricsForDpi where it exists, else the system's metric scaled from the system DPI.
int SystemMetricForDpi(int index, int dpi);

// The program's GUI font (GuiFont: the stock DEFAULT_GUI_FONT where it spells the texts) at one
// DPI: that font itself where its own DPI, the system's, is that DPI, else a copy of its
// LOGFONT scaled to it, owned and deleted with this object.
class GuiFontAtDpi {
 public:
  explicit GuiFontAtDpi(int dpi);

  HFONT get() const;
  bool owned() const { return static_cast<bool>(scaled_); }

 private:
  Font scaled_;  // empty where the program's font serves as it is
};

}  // namespace zt::app
