#include "app/display_scale.h"

#include <utility>

#include "runtime/api.h"

namespace zt::app {

int ScaleToDpi(int value, int dpi) { return dpi == kDesignDpi ? value : MulDiv(value, dpi, kDesignDpi); }

RECT ScaleRectToDpi(int x, int y, int width, int height, int dpi) {
  int left = ScaleToDpi(x, dpi), top = ScaleToDpi(y, dpi);
  return RECT{left, top, left + ScaleToDpi(width, dpi), top + ScaleToDpi(height, dpi)};
}

int SystemDpi() {
  if (auto forSystem = api::GetDpiForSystem.TryTarget()) return static_cast<int>(forSystem());
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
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
  HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  font_ = stock;
  int system = SystemDpi();
  if (dpi == system) return;
  LOGFONTA lf{};
  if (!GetObjectA(stock, sizeof lf, &lf)) return;
  lf.lfHeight = MulDiv(lf.lfHeight, dpi, system);
  lf.lfWidth = MulDiv(lf.lfWidth, dpi, system);
  // A font that cannot be made leaves the stock one: too small beats nothing.
  if (HFONT scaled = CreateFontIndirectA(&lf)) {
    font_ = scaled;
    owned_ = true;
  }
}

GuiFontAtDpi::~GuiFontAtDpi() { Release(); }

GuiFontAtDpi::GuiFontAtDpi(GuiFontAtDpi&& other) noexcept
    : font_(std::exchange(other.font_, nullptr)), owned_(std::exchange(other.owned_, false)) {}

GuiFontAtDpi& GuiFontAtDpi::operator=(GuiFontAtDpi&& other) noexcept {
  if (this != &other) {
    Release();
    font_ = std::exchange(other.font_, nullptr);
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

void GuiFontAtDpi::Release() {
  if (owned_ && font_) DeleteObject(font_);
  font_ = nullptr;
  owned_ = false;
}

}  // namespace zt::app
