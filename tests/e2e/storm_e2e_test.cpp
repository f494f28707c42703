// A storm of F9 and F10 presses in quick alternation, each firing a thread of its own: the
// program survives it, ends in the state of the last key, and its thread count comes back
// down to where it was. ZT_STORM_PRESSES sets the number of presses.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/e2e/long_run_fixture.h"

namespace zt::test {
namespace {

TEST(Storm, AlternatingHotkeysEndInTheLastKeysStateWithTheThreadsGone) {
  const int presses = std::max(2, EnvInt("ZT_STORM_PRESSES", 100));
  struct Case {
    WORD last;
    bool clicking;  // the state the last key leaves
  } cases[] = {{VK_F10, false}, {VK_F9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last == VK_F9 ? "ending with F9" : "ending with F10");
    HotkeyScene scene;
    ASSERT_TRUE(scene.Ready());
    StandIn& standIn = scene.standIn();
    RunningProgram& program = scene.program();
    HWND main = scene.main();
    const unsigned long baseline = ThreadsOf(program.process().pid());
    ASSERT_GT(baseline, 0u);

    // Keys alternate so that the one pressed last is c.last. Each is down long enough for a
    // scan to see it (Wine may answer "up" from a cache for up to 50 ms).
    const WORD other = c.last == VK_F9 ? VK_F10 : VK_F9;
    unsigned long most = baseline;
    for (int i = 0; i < presses - 1; ++i) {
      const WORD key = (presses - 1 - i) % 2 ? other : c.last;
      PressKey(key, true);
      PumpFor(60);
      PressKey(key, false);
      PumpFor(20);
      if (i % 10 == 0) most = std::max(most, ThreadsOf(program.process().pid()));
    }
    // The last press is held until the program shows it has seen it.
    ASSERT_TRUE(PressUntil(c.last, c.clicking ? standIn.ClicksReach(standIn.Clicks() + 1) : standIn.ClicksStopped()))
        << "the last press went unseen";
    std::printf("%d presses, up to %lu threads (%lu before)\n", presses, most, baseline);

    ASSERT_TRUE(program.process().Running()) << "the program ended in the storm";
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer)) << "window hung";
    if (c.clicking) {
      const std::size_t now = standIn.Clicks();
      ASSERT_TRUE(WaitUntil(standIn.ClicksReach(now + 5))) << "F9 pressed last, yet no clicks";
      EXPECT_PRED2(AboutEvery, MedianInterval(standIn.ClickTimes(), now), 453.0);
    } else {
      ASSERT_TRUE(WaitUntil(standIn.ClicksStopped(), 15000)) << "F10 pressed last, yet the clicks go on";
      const std::size_t stopped = standIn.Clicks();
      PumpFor(1500);
      EXPECT_EQ(standIn.Clicks(), stopped);
    }
    EXPECT_TRUE(WaitUntil([&] { return ThreadsOf(program.process().pid()) <= baseline; }))
        << ThreadsOf(program.process().pid()) << " threads, " << baseline << " before the storm";
    ExpectWholeClicks(standIn.ClickMessages());
  }
}

}  // namespace
}  // namespace zt::test
