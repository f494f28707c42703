#include "base/dpi.h"

#include <atomic>

#include "base/handles.h"
#include "base/system_library.h"

namespace zt {
namespace {

struct SystemDpiFunctions {
  OptionalSystemFunction<decltype(DpiFunctions::getDpiForWindow)> forWindow{L"user32.dll", "GetDpiForWindow"};
  OptionalSystemFunction<decltype(DpiFunctions::getDpiForMonitor)> forMonitor{L"shcore.dll", "GetDpiForMonitor"};
  OptionalSystemFunction<decltype(DpiFunctions::getDpiForSystem)> forSystem{L"user32.dll", "GetDpiForSystem"};
  OptionalSystemFunction<decltype(DpiFunctions::getSystemMetricsForDpi)> metricsForDpi{L"user32.dll",
                                                                                       "GetSystemMetricsForDpi"};
  OptionalSystemFunction<decltype(DpiFunctions::enableNonClientDpiScaling)> nonClientScaling{
      L"user32.dll", "EnableNonClientDpiScaling"};
};

SystemDpiFunctions g_system;

// The executable's seam, looked up once: it does not come and go while the process runs.
DpiFunctionsSeam Seam() {
  static std::atomic<int> looked{0};
  static std::atomic<DpiFunctionsSeam> seam{nullptr};
  if (looked.load(std::memory_order_acquire) == 0) {
    seam.store(reinterpret_cast<DpiFunctionsSeam>(
                   reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), kDpiFunctionsSeam))),
               std::memory_order_release);
    looked.store(1, std::memory_order_release);
  }
  return seam.load(std::memory_order_acquire);
}

DpiFunctions Functions() {
  if (DpiFunctionsSeam seam = Seam()) {
    if (const DpiFunctions* chosen = seam()) return *chosen;
  }
  return {g_system.forWindow.get(), g_system.forMonitor.get(), g_system.forSystem.get(), g_system.metricsForDpi.get(),
          g_system.nonClientScaling.get()};
}

int SystemDpiWith(const DpiFunctions& f) {
  if (f.getDpiForSystem) {
    if (UINT dpi = f.getDpiForSystem()) return static_cast<int>(dpi);
  }
  WindowDc screen(nullptr, false);
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

int SystemDpi() { return SystemDpiWith(Functions()); }

int WindowDpi(HWND w) {
  const DpiFunctions f = Functions();
  if (f.getDpiForWindow) {
    if (UINT dpi = f.getDpiForWindow(w)) return static_cast<int>(dpi);
  }
  if (f.getDpiForMonitor) {
    UINT x = 0, y = 0;
    if (SUCCEEDED(f.getDpiForMonitor(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && y)
      return static_cast<int>(y);
  }
  return SystemDpiWith(f);
}

int SystemMetricForDpi(int index, int dpi) {
  const DpiFunctions f = Functions();
  if (f.getSystemMetricsForDpi) return f.getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
  const int system = SystemDpiWith(f);
  const int metric = GetSystemMetrics(index);
  return dpi == system ? metric : MulDiv(metric, dpi, system);
}

void EnableNonClientScaling(HWND w) {
  if (auto enable = Functions().enableNonClientDpiScaling) enable(w);
}

}  // namespace zt
