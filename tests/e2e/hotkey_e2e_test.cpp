// F9 and F10 on the real program: found by polling the keyboard, whichever window has the focus.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/app_fixture.h"
#include "tests/support/win_test.h"

namespace zt::test {
namespace {

constexpr WORD kF9 = VK_F9, kF10 = VK_F10, kCtrl = VK_CONTROL;
constexpr char kStandInCaption[] = "HD-Frontend (stand-in target)";
constexpr std::uint32_t kClickPoint = 700 + 65536 * 491;
// Longer than two click periods without a click: the clicking has stopped.
constexpr DWORD kQuietMs = 1200;
constexpr double kHotkeyPeriod = 453;

// Times (the stand-in's ms) of the left-button presses it logged at the click point.
std::vector<double> ClickTimes(const std::string& log) {
  std::vector<double> times;
  const std::string text = ReadFileBytes(log);
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    double ms = 0;
    unsigned long msg = 0, wp = 0, lp = 0;
    if (std::sscanf(text.substr(start, end - start).c_str(), "%lf %lu %lu %lu", &ms, &msg, &wp, &lp) == 4 &&
        msg == WM_LBUTTONDOWN && lp == kClickPoint) {
      times.push_back(ms);
    }
  }
  return times;
}

// The middle one of the intervals between the clicks from the first-th on.
double MedianInterval(const std::vector<double>& t, std::size_t first) {
  std::vector<double> d;
  for (std::size_t i = first + 1; i < t.size(); ++i) d.push_back(t[i] - t[i - 1]);
  if (d.empty()) return 0;
  std::sort(d.begin(), d.end());
  return d[d.size() / 2];
}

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
  void SetUp() override {
    standIn_ = ChildProcess(BinDir() + "\\HD-Frontend.exe", "\"" + log_ + "\"");
    ASSERT_TRUE(WaitForTopWindow(standIn_.pid(), nullptr, kStandInCaption)) << "no stand-in window";
    program_ = std::make_unique<RunningProgram>();
    ASSERT_TRUE(program_->WaitForMainWindow()) << "no main window";
    ASSERT_TRUE(BringToFront(sink_.window()));
    ASSERT_TRUE(WaitForSettledKeyboard());
  }

  std::size_t Clicks() const { return ClickTimes(log_).size(); }

  std::function<bool()> ClicksReach(std::size_t n) {
    return [this, n] { return Clicks() >= n; };
  }

  // True once no click has come for kQuietMs.
  std::function<bool()> ClicksStopped() {
    auto seen = std::make_shared<std::size_t>(Clicks());
    auto since = std::make_shared<DWORD>(GetTickCount());
    return [this, seen, since] {
      const std::size_t now = Clicks();
      if (now != *seen) {
        *seen = now;
        *since = GetTickCount();
      }
      return GetTickCount() - *since >= kQuietMs;
    };
  }

  // Presses a key until the program shows that it acted on it. A press the program did not
  // see (a release that no scan caught leaves the hotkey spent) is let go and made again.
  bool PressUntil(WORD vk, const std::function<bool()>& acted) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 15000) {
      {
        HeldKeys held{vk};
        if (HoldUntil(held, acted, 700)) return true;
      }
      if (WaitUntil(acted, 150)) return true;
    }
    return acted();
  }

  // The main window's label that shows the elapsed count reads this text.
  bool ElapsedLabelReads(const std::string& text) {
    return WaitUntil([&] {
      for (HWND c : ChildrenOf(program_->main())) {
        if (ClassOf(c) == "ZelvotapLabel" && WindowText(c) == text) return true;
      }
      return false;
    });
  }

  HWND Control(const char* cls, const char* text = nullptr) {
    for (HWND c : ChildrenOf(program_->main())) {
      if (lstrcmpiA(ClassOf(c).c_str(), cls) == 0 && (!text || WindowText(c) == text)) return c;
    }
    return nullptr;
  }

  TempDir logDir_;
  std::string log_ = logDir_ / "clicks.log";
  ChildProcess standIn_;
  KeySink sink_{RECT{40, 40, 340, 240}};
  std::unique_ptr<RunningProgram> program_;
};

TEST_F(HotkeysEndToEnd, F9StartsClickingEvery453MsAndF10StopsIt) {
  ASSERT_EQ(Clicks(), 0u);
  ASSERT_TRUE(PressUntil(kF9, ClicksReach(1))) << "F9 started no clicks";
  ASSERT_TRUE(WaitUntil(ClicksReach(8)));
  EXPECT_TRUE(ElapsedLabelReads("已经运行：0秒"));
  // The keys still reached the window that has the focus.
  EXPECT_EQ(GetForegroundWindow(), sink_.window());
  EXPECT_GE(sink_.downs(kF9), 1);

  EXPECT_NEAR(MedianInterval(ClickTimes(log_), 0), kHotkeyPeriod, 1.5);

  ASSERT_TRUE(PressUntil(kF10, ClicksStopped())) << "F10 did not stop the clicks";
  EXPECT_GE(sink_.downs(kF10), 1);
  const std::size_t stopped = Clicks();
  PumpFor(kQuietMs);
  EXPECT_EQ(Clicks(), stopped);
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
  HWND edit = Control("Edit");
  HWND button = Control("Button", "设置");
  ASSERT_TRUE(edit && button);
  PostMessageA(edit, WM_CHAR, '8', 1);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(edit) == "8"; }));
  PostMessageA(button, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil(ClicksReach(2)));

  ASSERT_TRUE(PressUntil(kF10, ClicksStopped())) << "F10 did not pause the clicks";
  const std::size_t paused = Clicks();
  // The seconds went on counting: the run still ends with its box.
  HWND box = WaitForTopWindow(program_->process().pid(), "#32770", "提示", 20000);
  ASSERT_TRUE(box) << "no box at the end of the run";
  bool saysDone = false;
  for (HWND c : ChildrenOf(box)) saysDone |= WindowText(c) == "完成";
  EXPECT_TRUE(saysDone);
  EXPECT_EQ(Clicks(), paused) << "clicks came during the pause";

  // The box took the focus; once the keyboard has settled, F9 starts clicking behind it.
  ASSERT_TRUE(WaitForSettledKeyboard());
  ASSERT_TRUE(PressUntil(kF9, ClicksReach(paused + 1))) << "F9 under the box started no clicks";
  ASSERT_TRUE(WaitUntil(ClicksReach(paused + 6)));
  EXPECT_NEAR(MedianInterval(ClickTimes(log_), paused), kHotkeyPeriod, 1.5);
  EXPECT_TRUE(IsWindowVisible(box));
}

}  // namespace
}  // namespace zt::test
