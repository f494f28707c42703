#include "bench/click_timing.h"

#include <windows.h>

#include <algorithm>

#include "bench/stand_in_log.h"
#include "tests/support/keys.h"

namespace zt::bench {

ClickFigures MeasureClicks(int clicks) {
  ClickFigures f;
  StandIn standIn;
  HWND target = standIn.window();
  if (!target) {
    f.error = "the stand-in did not start";
    return f;
  }
  RunFolder programFolder({"Zelvotap.exe"});
  Process program(programFolder / "Zelvotap.exe", "", programFolder.path());
  HWND main = program.started() ? WaitForTopWindow(program.pid(), nullptr, kMainCaption, 30000, 20) : nullptr;
  HWND edit = main ? ChildOf(main, "Edit", nullptr) : nullptr;
  HWND button = main ? ChildOf(main, "Button", "设置") : nullptr;
  // A program that did not start or showed no window leaves both null too, so one test covers
  // every case.
  if (!edit || !button) {
    f.error = "the program's window did not come";
    return f;
  }

  StandInLog log(standIn.logPath());
  Session session(target, log);
  test::KeySink sink;
  // A run far longer than the benchmark: it never stops by itself here.
  SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("100000"), SMTO_ABORTIFHUNG, 5000, nullptr);
  PostMessageA(button, BM_CLICK, 0, 0);
  if (!test::BringToFront(sink.window()) || !test::WaitForSettledKeyboard()) {
    f.error = "the keyboard did not settle";
    return f;
  }
  // One click more than the intervals wanted, since each interval lies between two clicks.
  const std::size_t want = static_cast<std::size_t>(clicks) + 1;
  if (!session.WaitFor([&] { return log.clicks().size() >= want; }, want * kButtonPeriod * 3)) {
    f.error = "the clicks after 设置 did not come";
    return f;
  }
  f.intervals456 = Intervals(log.clicks());

  // F9 during the run: from then on every 453 ms. A press the program missed leaves 456.
  for (int attempt = 0;; ++attempt) {
    const double at = session.Press(VK_F9);
    const bool enough = session.WaitFor([&] { return log.ClicksAfter(at).size() >= 4; }, 5000);
    std::vector<double> d = Intervals(log.ClicksAfter(at));
    std::sort(d.begin(), d.end());
    // Four clicks give three intervals, and their middle one must lie nearer the F9 period, so a
    // single odd interval does not decide. The median is read only once enough clicks have come,
    // so the list is not empty then.
    if (at >= 0 && enough && d[d.size() / 2] < (kHotkeyPeriod + kButtonPeriod) / 2) {
      session.WaitFor([&] { return log.ClicksAfter(at).size() >= want; }, want * kHotkeyPeriod * 3);
      f.intervals453 = Intervals(log.ClicksAfter(at));
      break;
    }
    // The eleventh press without effect ends the attempts.
    if (attempt == 10) {
      f.error = "F9 did not change the click period";
      return f;
    }
    ++f.lostPresses;
  }
  // Taken before the close, while the process is still there to be asked.
  f.programPeak = PeakWorkingSet(program.handle(), LinuxPidOf(programFolder.name()));
  program.Close(main);
  standIn.Close();
  return f;
}

}  // namespace zt::bench
