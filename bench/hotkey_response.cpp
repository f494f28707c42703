#include "bench/hotkey_response.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <random>

#include "bench/bench_support.h"
#include "bench/stand_in_log.h"
#include "tests/support/keys.h"
#include "tests/support/pump.h"

namespace zt::bench {
namespace {

// A copy's first click after F9 comes one period after its timer restarts; its second comes a
// period later still, well beyond this.
constexpr double kResponseWindow = 300;

}  // namespace

HotkeyFigures MeasureHotkeyResponse(int presses, int copies, int readers) {
  HotkeyFigures f;
  StandIn standIn;
  HWND target = standIn.window();
  if (!target) {
    f.error = "the stand-in did not start";
    return f;
  }
  const std::string targetArg = std::to_string(reinterpret_cast<UINT_PTR>(target));
  std::vector<std::unique_ptr<Process>> processes;
  processes.push_back(std::make_unique<Process>(test::BinDir() + "\\KeyWatch.exe", targetArg, standIn.folder()));
  for (int i = 0; i < readers; ++i) {
    processes.push_back(
        std::make_unique<Process>(test::BinDir() + "\\KeyTick.exe", targetArg + " " + std::to_string(i), standIn.folder()));
  }
  // The copies start with the stand-in there, so each has it as its target; F9 alone starts
  // their clicks.
  RunFolder programFolder({"Zelvotap.exe"});
  std::vector<std::unique_ptr<Process>> programs;
  std::vector<HWND> windows;
  for (int i = 0; i < copies; ++i) {
    programs.push_back(std::make_unique<Process>(programFolder / "Zelvotap.exe", "", programFolder.path()));
    HWND main = programs.back()->started() ? WaitForTopWindow(programs.back()->pid(), nullptr, kMainCaption, 30000, 20) : nullptr;
    if (!main) {
      f.error = "a copy of the program did not show its window";
      return f;
    }
    windows.push_back(main);
  }

  StandInLog log(standIn.logPath());
  Session session(target, log);
  test::KeySink sink;
  if (!test::BringToFront(sink.window()) || !test::WaitForSettledKeyboard()) {
    f.error = "the keyboard did not settle";
    return f;
  }
  const std::size_t all = static_cast<std::size_t>(copies);
  int fruitless = 0;
  std::minstd_rand random(GetTickCount());
  // One press: F10 until the clicks stop (held through F9 when `hold`), then F9.
  auto measure = [&](PressSeries& series, bool hold) {
    if (!session.Pause(f.lostPresses, hold)) {
      f.error = "F10 did not stop the clicks";
      return false;
    }
    // A wait of a random part of the cache's refresh period, so that the press finds each
    // reader's cache at a moment of chance, not at one set by the F10 release before it.
    test::PumpFor(static_cast<int>(random() % 60));
    const double at = session.Press(VK_F9);
    if (hold) test::PressKey(VK_F10, false);
    if (at < 0) {
      f.error = "the stand-in stopped logging";
      return false;
    }
    auto restarts = [&] {
      std::vector<double> out;
      for (double t : log.ClicksAfter(at)) {
        if (t < at + kHotkeyPeriod + kResponseWindow) out.push_back(t - at - kHotkeyPeriod);
      }
      return out;
    };
    session.WaitFor([&] { return restarts().size() >= all; }, kHotkeyPeriod + 1500);
    const std::vector<double> got = restarts();
    f.lostPresses += static_cast<int>(all - std::min(all, got.size()));
    const double fast = log.MarkAfter(Mark::FastReader, 0, at);
    if (got.empty() || fast < 0) {
      if (++fruitless < 10) return true;
      f.error = "F9 did not restart the clicks";
      return false;
    }
    fruitless = 0;
    series.fastSeen.push_back(fast);
    for (double r : got) {
      series.response.push_back(r);
      series.lessFast.push_back(r - fast);
    }
    for (int i = 0; i < readers; ++i) {
      const double floor = log.MarkAfter(Mark::HotkeyPath, static_cast<unsigned long>(i), at);
      if (floor >= 0) series.floor.push_back(floor - kHotkeyPeriod);
    }
    return true;
  };
  // The two kinds in turn, so that both come from the same minutes of the machine's life.
  while (static_cast<int>(f.held.fastSeen.size()) < presses) {
    if (static_cast<int>(f.alone.fastSeen.size()) < presses && !measure(f.alone, false)) break;
    if (!measure(f.held, true)) break;
  }
  for (std::size_t i = 0; i < programs.size(); ++i) programs[i]->Close(windows[i]);
  standIn.Close();
  return f;
}

}  // namespace zt::bench
