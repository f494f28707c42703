// A click run at real speed for a long while, paused with F10 and resumed with F9 over and
// over: the program's memory, handles, GUI objects, windows and threads do not grow between
// the first measurement and the end, and every click the running timer owes arrives whole.
// ZT_SOAK_SECONDS sets the length (the long run takes ten minutes and more).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "tests/e2e/long_run_fixture.h"

namespace zt::test {
namespace {

// What a quiet program holds: measured in a pause, once the hotkey threads have ended.
ProcessFigures QuietFigures(ChildProcess& p) {
  ProcessFigures f = FiguresOf(p);
  WaitUntil(
      [&] {
        PumpFor(300);
        const ProcessFigures again = FiguresOf(p);
        const bool settled = again.threads == f.threads && again.handles == f.handles;
        f = again;
        return settled;
      },
      10000);
  return f;
}

TEST(Soak, ClickRunWithHotkeysKeepsItsResourcesAndEveryClick) {
  const int seconds = EnvInt("ZT_SOAK_SECONDS", 20);
  const DWORD baselineAt = static_cast<DWORD>(seconds >= 300 ? 60 : seconds / 4) * 1000;
  constexpr DWORD kClickingMs = 6000;

  HotkeyScene scene;
  ASSERT_TRUE(scene.Ready());
  StandIn& standIn = scene.standIn();
  RunningProgram& program = scene.program();
  StartButtonRun(scene.main(), "999999");
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(1))) << "the run posted no click";

  const DWORD start = GetTickCount();
  ProcessFigures baseline;
  bool measured = false;
  int pauses = 0;
  while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000) {
    PumpFor(kClickingMs);
    ASSERT_TRUE(PressUntil(VK_F10, standIn.ClicksStopped())) << "F10 did not pause the clicks";
    ++pauses;
    if (!measured && GetTickCount() - start >= baselineAt) {
      baseline = QuietFigures(program.process());
      PrintFigures("first measurement", baseline);
      measured = true;
    }
    const std::size_t before = standIn.Clicks();
    ASSERT_TRUE(PressUntil(VK_F9, standIn.ClicksReach(before + 1))) << "F9 did not resume the clicks";
  }
  ASSERT_TRUE(PressUntil(VK_F10, standIn.ClicksStopped()));
  ++pauses;
  ASSERT_TRUE(measured);
  const ProcessFigures end = QuietFigures(program.process());
  PrintFigures("at the end", end);
  ASSERT_TRUE(program.process().Running());

  // Heap pages may come and go a little; a leak per click or per hotkey thread shows as more.
  EXPECT_LE(end.privateBytes, baseline.privateBytes + 256 * 1024);
  EXPECT_LE(end.handles, baseline.handles);
  EXPECT_LE(end.gdiObjects, baseline.gdiObjects);
  EXPECT_LE(end.userObjects, baseline.userObjects);
  EXPECT_EQ(end.windows, baseline.windows);
  EXPECT_LE(end.threads, baseline.threads);

  // The clicks come in runs separated by the pauses. Within a run each gap is one period: a
  // gap of two periods is a click that did not arrive. The bound between lets a loaded machine
  // hold a tick back by a third of a second and still tells a lost click (the timer keeps its
  // schedule, so the gap around one is two periods less a late neighbour's delay). A pause
  // lasts longer than the quiet that F10 waited for.
  const std::vector<LoggedMessage> messages = standIn.ClickMessages();
  ExpectWholeClicks(messages);
  const std::vector<double> t = standIn.ClickTimes();
  int runsSeen = 1;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const double gap = t[i] - t[i - 1];
    if (gap >= 1200) {
      ++runsSeen;
    } else {
      EXPECT_LT(gap, 1.75 * 456) << "click " << i << " came " << gap << " ms after the one before";
    }
  }
  EXPECT_EQ(runsSeen, pauses) << "every F10 paused the clicks and every F9 resumed them";
  std::printf("%zu clicks in %d runs over %d s\n", t.size(), runsSeen, seconds);
}

}  // namespace
}  // namespace zt::test
