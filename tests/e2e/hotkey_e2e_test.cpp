// F9 and F10 on the real program: found by polling the keyboard, whichever window has the focus.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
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

// Longer than a few of the program's keyboard scans (one every 10 ms).
constexpr DWORD kSeenMs = 100;

bool ReadsDown(WORD key) { return GetAsyncKeyState(key) < 0; }

// Keys held as a user holds them: one after another, each once the keys held before it have
// read down for several of the program's scans. Sent back to back, a modifier and a key can
// both go down inside one scan, between its read of the modifier and its read of the key (a
// loaded machine stretches a scan), and the scan sees the key pressed alone; a user's fingers
// are never that close. A key that Wine lets go when it catches up with the X server is put
// back the same way, and a modifier the test let go first comes down again around it and goes
// up once the key has been seen beside it.
class HeldKeys {
 public:
  HeldKeys(std::initializer_list<WORD> keys) {
    for (WORD k : keys) Press(k);
  }
  ~HeldKeys() {
    for (auto k = keys_.rbegin(); k != keys_.rend(); ++k) PressKey(k->key, false);
  }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

  // Called while waiting: puts back what Wine let go.
  void Tick() {
    for (const Held& h : keys_) {
      if (!ReadsDown(h.key)) PutDown(h);
    }
  }
  void Press(WORD key) {
    Held h{key, {}};
    for (const Held& k : keys_) h.before.push_back(k.key);
    keys_.push_back(h);
    PutDown(h);
  }
  void Release(WORD key) {
    PressKey(key, false);
    std::erase_if(keys_, [&](const Held& h) { return h.key == key; });
  }

 private:
  struct Held {
    WORD key;
    std::vector<WORD> before;  // the keys that were held when this one went down
  };

  bool Holds(WORD key) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const Held& h) { return h.key == key; });
  }

  // Waits until every key of `keys` has read down for kSeenMs on end, pressing again one that
  // Wine let go meanwhile.
  static void SeenDown(const std::vector<WORD>& keys) {
    if (keys.empty()) return;
    DWORD since = GetTickCount();
    for (WORD k : keys) PressKey(k, true);
    WaitUntil([&] {
      for (WORD k : keys) {
        if (!ReadsDown(k)) {
          PressKey(k, true);
          since = GetTickCount();
        }
      }
      return GetTickCount() - since >= kSeenMs;
    });
  }

  // Whether every key of `keys` reads down for kSeenMs.
  static bool StayDown(const std::vector<WORD>& keys) {
    bool down = true;
    WaitUntil(
        [&] {
          for (WORD k : keys) down = down && ReadsDown(k);
          return !down;
        },
        kSeenMs);
    return down;
  }

  void PutDown(const Held& h) {
    std::vector<WORD> lent;
    for (WORD k : h.before) {
      if (!Holds(k)) lent.push_back(k);
    }
    std::vector<WORD> all = h.before;
    all.push_back(h.key);
    const DWORD start = GetTickCount();
    // The program has to see the key beside the lent keys before they go up again; a key let
    // go meanwhile starts it over.
    do {
      SeenDown(h.before);
      PressKey(h.key, true);
    } while (!lent.empty() && !StayDown(all) && GetTickCount() - start < 15000);
    for (auto k = lent.rbegin(); k != lent.rend(); ++k) PressKey(*k, false);
  }

  std::vector<Held> keys_;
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
