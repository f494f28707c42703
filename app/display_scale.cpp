#include "app/display_scale.h"

#include "app/gui_font.h"
#include "runtime/api.h"

namespace zt::app {

int ScaleToDpi(int value, int dpi) { return dpi == kDesignDpi ? value : MulDiv(value, dpi, kDesignDpi); }

RECT ScaleRectToDpi(int x, int y, int width, int height, int dpi) {
  int left = ScaleToDpi(x, dpi), top = ScaleToDpi(y, dpi);
  return RECT{left, top, left + ScaleToDpi(width, dpi), top + ScaleToDpi(height, dpi)};
}

int SystemDpi() {
  if (auto forSystem = api::GetDpiForSystem.TryTarget()) return static_cast<int>(forSystem());
  WindowDc screen(nullptr, false);
  int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : kDesignDpi;
}

int WindowDpi(HWND w) {
  if (auto forWindow = api::GetDpiForWindow.TryTarget()) {
    if (UINT dpi = forWindow(w)) return static_cast<int>(dpi);
  } else if (auto forMonitor = api::GetDpiForMonitor.TryTarget()) {
    // Windows 8.1 and the first Windows 10: the scale of the screen the window is on.
    UINT x = 0, y = 0;
    if (SUCCEEDED(forMonitor(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && y) return static_cast<int>(y);
  }
  return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) {
  if (auto forDpi = api::GetSystemMetricsForDpi.TryTarget()) return forDpi(index, static_cast<UINT>(dpi));
  int system = SystemDpi();
  int metric = GetSystemMetrics(index);
  return dpi == system ? metric : MulDiv(metric, dpi, system);
}

GuiFontAtDpi::GuiFontAtDpi(int dpi) {
  int system = SystemDpi();
  if (dpi == system) return;
  LOGFONTW lf{};  // wide: the face need not be spelt in the ANSI code page
  if (!GetObjectW(GuiFont(), sizeof lf, &lf)) return;
  lf.lfHeight = MulDiv(lf.lfHeight, dpi, system);
  lf.lfWidth = MulDiv(lf.lfWidth, dpi, system);
  // A font that cannot be made leaves the stock one: too small beats nothing.
  scaled_.reset(CreateFontIndirectW(&lf));
}

HFONT GuiFontAtDpi::get() const { return scaled_ ? scaled_.get() : GuiFont(); }

}  // namespace zt::app
