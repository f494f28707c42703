#include "base/dpi.h"

#include "base/handles.h"

namespace zt {

int SystemDpi() {
  if (auto forSystem = api::optional::GetDpiForSystem.Target()) {
    if (UINT d = forSystem()) return static_cast<int>(d);
  }
  WindowDc screen(nullptr, false);
  const int d = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return d > 0 ? d : kDesignDpi;
}

int WindowDpi(HWND w) {
  if (auto forWindow = api::optional::GetDpiForWindow.Target()) {
    if (UINT d = forWindow(w)) return static_cast<int>(d);
  }
  if (auto forMonitor = api::optional::GetDpiForMonitor.Target()) {
    UINT x = 0, y = 0;
    if (SUCCEEDED(forMonitor(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && y)
      return static_cast<int>(y);
  }
  return SystemDpi();
}

int SystemMetricForDpi(int index, int d) {
  if (auto forDpi = api::optional::GetSystemMetricsForDpi.Target()) return forDpi(index, static_cast<UINT>(d));
  const int system = SystemDpi();
  const int metric = GetSystemMetrics(index);
  return d == system ? metric : MulDiv(metric, d, system);
}

Font ScaledFont(HFONT font, int fromDpi, int toDpi) {
  // Wide: a face name need not survive the ANSI code page (a Chinese face on another system).
  LOGFONTW lf{};
  if (!font || fromDpi == toDpi || !GetObjectW(font, sizeof lf, &lf)) return Font();
  // The sign survives: a height of -12 taken from 96 to 144 DPI gives -18. A width of 0 stays 0,
  // which leaves the choice to the font mapper.
  lf.lfHeight = MulDiv(lf.lfHeight, toDpi, fromDpi);
  lf.lfWidth = MulDiv(lf.lfWidth, toDpi, fromDpi);
  return Font(CreateFontIndirectW(&lf));
}

void EnableNonClientScaling(HWND w) { api::optional::EnableNonClientDpiScaling.CallOr(FALSE, w); }

}  // namespace zt
