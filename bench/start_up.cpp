#include "bench/start_up.h"

#include <windows.h>


#include "bench/bench_support.h"

namespace zt::bench {
namespace {

// ms from CreateProcess to the window shown; negative when it did not show.
double TimeStart(const RunFolder& folder, const char* file, const char* caption) {
  const double t0 = NowMs();
  Process p(folder / file, "", folder.path());
  HWND w = p.started() ? WaitForTopWindow(p.pid(), nullptr, caption, 30000, 1) : nullptr;
  const double ms = NowMs() - t0;
  p.Close(w);
  return w ? ms : -1;
}

}  // namespace

StartupFigures MeasureStartup(int runs) {
  StartupFigures f;
  RunFolder later({"Zelvotap.exe"}), bare({"BareWindow.exe"});
  // Untimed: the library is written into `later` here, and every file is in the cache.
  {
    RunFolder warm({"Zelvotap.exe"});
    if (TimeStart(warm, "Zelvotap.exe", kMainCaption) < 0 || TimeStart(later, "Zelvotap.exe", kMainCaption) < 0 ||
        TimeStart(bare, "BareWindow.exe", kBareCaption) < 0) {
      f.error = "a window did not show";
      return f;
    }
  }
  for (int i = 0; i < runs; ++i) {
    const double first = [] {
      RunFolder fresh({"Zelvotap.exe"});
      return TimeStart(fresh, "Zelvotap.exe", kMainCaption);
    }();
    const double again = TimeStart(later, "Zelvotap.exe", kMainCaption);
    const double plain = TimeStart(bare, "BareWindow.exe", kBareCaption);
    if (first < 0 || again < 0 || plain < 0) {
      f.error = "a window did not show";
      return f;
    }
    f.first.push_back(first);
    f.later.push_back(again);
    f.bare.push_back(plain);
  }
  return f;
}

}  // namespace zt::bench
