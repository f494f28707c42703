// F9 and F10 on the real program: found by polling the keyboard, whichever window has the focus.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/app_fixture.h"
#include "tests/e2e/stand_in_checks.h"
#include "tests/support/win_test.h"

namespace zt::test {
namespace {

constexpr WORD kF9 = VK_F9, kF10 = VK_F10, kCtrl = VK_CONTROL;
// Longer than two click periods without a click: the clicking has stopped.
constexpr DWORD kQuietMs = 1200;
constexpr double kHotkeyPeriod = 453;

// Keys held as a user holds them: the keyboard repeats their key-downs until they are let go.
// The repeats also put back a key that Wine let go when it synchronised with the X server.
class HeldKeys {
 public:
  HeldKeys(std::initializer_list<WORD> keys) : keys_(keys) { Repeat(); }
  ~HeldKeys() {
    for (auto k = keys_.rbegin(); k != keys_.rend(); ++k) PressKey(*k, false);
  }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

  // Called while waiting; repeats every 50 ms.
  void Tick() {
    if (GetTickCount() - last_ >= 50) Repeat();
  }
  void Press(WORD key) {
    keys_.push_back(key);
    Repeat();
  }
  void Release(WORD key) {
    PressKey(key, false);
    std::erase(keys_, key);
  }

 private:
  void Repeat() {
    for (WORD k : keys_) PressKey(k, true);
    last_ = GetTickCount();
  }
  std::vector<WORD> keys_;
  DWORD last_ = 0;
};

bool HoldUntil(HeldKeys& held, const std::function<bool()>& cond, int timeout_ms = 15000) {
  return WaitUntil(
      [&] {
        held.Tick();
        return cond();
      },
      timeout_ms);
}

void HoldFor(HeldKeys& held, int ms) {
  HoldUntil(held, [] { return false; }, ms);
}

class HotkeysEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scene_.Ready()); }

  std::size_t Clicks() { return scene_.standIn().Clicks(); }
  std::function<bool()> ClicksReach(std::size_t n) { return scene_.standIn().ClicksReach(n); }
  std::function<bool()> ClicksStopped() { return scene_.standIn().ClicksStopped(kQuietMs); }
  double MedianIntervalFrom(std::size_t first) { return MedianInterval(scene_.standIn().ClickTimes(), first); }

  // The main window's label that shows the elapsed count reads this text.
  bool ElapsedLabelReads(const std::string& text) {
    return WaitUntil([&] {
      for (HWND c : ChildrenOf(scene_.main())) {
        if (ClassOf(c) == "ZelvotapLabel" && WindowText(c) == text) return true;
      }
      return false;
    });
  }

  HotkeyScene scene_{RECT{40, 40, 340, 240}};
};

TEST_F(HotkeysEndToEnd, F9StartsClickingEvery453MsAndF10StopsIt) {
  ASSERT_EQ(Clicks(), 0u);
  ASSERT_TRUE(PressUntil(kF9, ClicksReach(1))) << "F9 started no clicks";
  ASSERT_TRUE(WaitUntil(ClicksReach(8)));
  EXPECT_TRUE(ElapsedLabelReads("已经运行：0秒"));
  // The keys still reached the window that has the focus.
  EXPECT_EQ(GetForegroundWindow(), scene_.sink().window());
  EXPECT_GE(scene_.sink().downs(kF9), 1);

  EXPECT_PRED2(AboutEvery, MedianIntervalFrom(0), kHotkeyPeriod);

  ASSERT_TRUE(PressUntil(kF10, ClicksStopped())) << "F10 did not stop the clicks";
  EXPECT_GE(scene_.sink().downs(kF10), 1);
  const std::size_t stopped = Clicks();
  PumpFor(kQuietMs);
  EXPECT_EQ(Clicks(), stopped);
}

// With the target itself in front, the keys reach it and the program alike: F10 there opens
// the target's menu mode, and the press still pauses the clicks.
TEST_F(HotkeysEndToEnd, F9AndF10ActWhileTheStandInHasTheFocus) {
  HWND target = scene_.standIn().window();
  ASSERT_TRUE(BringToFront(target));
  ASSERT_TRUE(WaitForSettledKeyboard());
  ASSERT_TRUE(PressUntil(kF9, ClicksReach(2))) << "F9 started no clicks";
  ASSERT_TRUE(PressUntil(kF10, ClicksStopped())) << "F10 did not stop the clicks";
  const std::size_t stopped = Clicks();
  // Once more, from the menu mode F10 left the stand-in in.
  ASSERT_TRUE(PressUntil(kF9, ClicksReach(stopped + 2))) << "F9 started no clicks the second time";
  ASSERT_TRUE(PressUntil(kF10, ClicksStopped())) << "F10 did not stop the clicks the second time";
  EXPECT_EQ(GetForegroundWindow(), target);
}

TEST_F(HotkeysEndToEnd, F9WithAModifierHeldDoesNothing) {
  for (WORD modifier : {kCtrl, static_cast<WORD>(VK_MENU), static_cast<WORD>(VK_SHIFT),
                        static_cast<WORD>(VK_LWIN)}) {
    SCOPED_TRACE(modifier);
    HeldKeys held{modifier, kF9};
    HoldFor(held, 800);
    // Letting go of the modifier first does not turn the press into an action.
    held.Release(modifier);
    HoldFor(held, 500);
  }
  PumpFor(kQuietMs);
  EXPECT_EQ(Clicks(), 0u);
  // The program was listening: F9 alone acts.
  EXPECT_TRUE(PressUntil(kF9, ClicksReach(1)));
}

TEST_F(HotkeysEndToEnd, F9HeldDownActsOnce) {
  std::size_t stopped = 0;
  {
    HeldKeys held{kF9};
    ASSERT_TRUE(HoldUntil(held, ClicksReach(3)));
    // F10 while F9 is still held stops the clicks, and the held F9 does not start them again.
    held.Press(kF10);
    ASSERT_TRUE(HoldUntil(held, ClicksStopped()));
    held.Release(kF10);
    stopped = Clicks();
    HoldFor(held, 2 * kQuietMs);
    EXPECT_EQ(Clicks(), stopped) << "the held F9 acted again";
  }
  // Let go and pressed again, F9 acts again.
  EXPECT_TRUE(PressUntil(kF9, ClicksReach(stopped + 1)));
}

TEST_F(HotkeysEndToEnd, F10PausesAButtonRunWhoseCountGoesOnAndF9ClicksAgainUnderTheBox) {
  ASSERT_NO_FATAL_FAILURE(StartButtonRun(scene_.main(), "8"));
  ASSERT_TRUE(WaitUntil(ClicksReach(2)));

  ASSERT_TRUE(PressUntil(kF10, ClicksStopped())) << "F10 did not pause the clicks";
  const std::size_t paused = Clicks();
  // The seconds went on counting: the run still ends with its box.
  HWND box = WaitForTopWindow(scene_.program().process().pid(), "#32770", "提示", 20000);
  ASSERT_TRUE(box) << "no box at the end of the run";
  bool saysDone = false;
  for (HWND c : ChildrenOf(box)) saysDone |= WindowText(c) == "完成";
  EXPECT_TRUE(saysDone);
  EXPECT_EQ(Clicks(), paused) << "clicks came during the pause";

  // The box took the focus; once the keyboard has settled, F9 starts clicking behind it.
  ASSERT_TRUE(WaitForSettledKeyboard());
  ASSERT_TRUE(PressUntil(kF9, ClicksReach(paused + 1))) << "F9 under the box started no clicks";
  ASSERT_TRUE(WaitUntil(ClicksReach(paused + 6)));
  EXPECT_PRED2(AboutEvery, MedianIntervalFrom(paused), kHotkeyPeriod);
  EXPECT_TRUE(IsWindowVisible(box));
}

}  // namespace
}  // namespace zt::test
