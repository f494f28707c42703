// A click run of the real program into the stand-in target: typed run length, the 设置 button,
// the clicks the stand-in receives, the completion box, and the quiet after it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/app_fixture.h"
#include "tests/e2e/stand_in_checks.h"
#include "tests/support/stand_in.h"
#include "tests/support/win_test.h"

namespace zt::test {
namespace {

constexpr int kTwoPeriods = 1000;

class ClickRunEndToEnd : public ::testing::Test {
 protected:
  void StartStandIn() {
    standIn_.emplace();
    ASSERT_TRUE(standIn_->window()) << "no stand-in window";
  }
  std::vector<LoggedMessage> Clicks() const { return standIn_->ClickMessages(); }

  void StartProgram() {
    program_ = std::make_unique<RunningProgram>();
    main_ = program_->WaitForMainWindow();
    ASSERT_TRUE(main_) << "no main window";
  }

  // Types the run length into the program's edit box and presses 设置 (starting the program
  // first unless it runs already).
  void StartRun(const char* seconds) {
    if (!program_) {
      ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    label_ = ChildOf(main_, "ZelvotapLabel");  // 标签2 comes first
    ASSERT_TRUE(label_);
    StartButtonRun(main_, seconds);
  }

  HWND WaitForDoneBox(int timeout_ms = 15000) {
    return WaitForTopWindow(program_->process().pid(), "#32770", "提示", timeout_ms);
  }

  void CloseBox(HWND box) {
    HWND ok = ChildOf(box, "Button");
    ASSERT_TRUE(ok);
    PostMessageA(ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); })) << "the box stayed";
  }

  std::optional<StandIn> standIn_;
  std::unique_ptr<RunningProgram> program_;
  HWND main_ = nullptr;
  HWND label_ = nullptr;
};

TEST_F(ClickRunEndToEnd, ThreeSecondsPostSixLeftClicksThenShowTheBox) {
  StartStandIn();
  ASSERT_TRUE(Clicks().empty());
  StartRun("3");

  const HWND box = WaitForDoneBox();
  ASSERT_TRUE(box) << "no completion box";
  EXPECT_TRUE(ChildOf(box, "Static", "完成")) << "the box does not say 完成";
  EXPECT_EQ(WindowText(label_), "已经运行：2秒");

  // Six 456-ms ticks come before the third second's; a late tick on a busy machine moves the
  // sixth past it or a seventh before it, which the timers may do. The exact period is the
  // unit tests' (the timer the program sets).
  const std::vector<LoggedMessage> clicks = Clicks();
  ASSERT_EQ(clicks.size() % 3, 0u) << "a click lost one of its messages";
  EXPECT_GE(clicks.size(), 15u) << "five to seven clicks of three messages each";
  EXPECT_LE(clicks.size(), 21u) << "five to seven clicks of three messages each";
  const unsigned long kTriple[3][2] = {{WM_MOUSEMOVE, 2}, {WM_LBUTTONDOWN, 1}, {WM_LBUTTONUP, 0}};
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    EXPECT_EQ(clicks[i].message, kTriple[i % 3][0]) << "message " << i << ": " << clicks[i];
    EXPECT_EQ(clicks[i].wParam, kTriple[i % 3][1]) << "message " << i << ": " << clicks[i];
  }
  std::vector<double> times;
  for (std::size_t i = 0; i < clicks.size(); i += 3) times.push_back(clicks[i].ms);
  for (std::size_t i = 1; i < times.size(); ++i) std::printf("click %zu after %.1f ms\n", i + 1, times[i] - times[i - 1]);
  EXPECT_PRED2(AboutEvery, MedianInterval(times, 0), 456.0);
  // Nothing but the clicks' own messages reached the stand-in's buttons.
  for (const LoggedMessage& m : standIn_->Log()) {
    if (m.message != WM_MOUSEMOVE) {
      EXPECT_EQ(PointOf(m.lParam), kClickAt) << m;
    }
  }

  CloseBox(box);
  PumpFor(kTwoPeriods);
  EXPECT_EQ(Clicks().size(), clicks.size()) << "clicks went on after the box";
  EXPECT_EQ(WindowText(label_), "已经运行：2秒");
  EXPECT_TRUE(program_->process().Running());
}

// The stand-in comes after the program has looked for it: the run has no target, and posting
// to "no window" would reach every top-level window, the late stand-in's among them.
TEST_F(ClickRunEndToEnd, WithoutTheTargetTheRunStillCountsAndStopsAndClicksNowhere) {
  StartProgram();
  StartStandIn();
  StartRun("2");
  const HWND box = WaitForDoneBox();
  ASSERT_TRUE(box) << "no completion box";
  EXPECT_TRUE(ChildOf(box, "Static", "完成"));
  EXPECT_EQ(WindowText(label_), "已经运行：1秒");
  CloseBox(box);
  PumpFor(kTwoPeriods);
  EXPECT_EQ(WindowText(label_), "已经运行：1秒");
  EXPECT_TRUE(program_->process().Running());
  EXPECT_TRUE(Clicks().empty()) << Clicks().size() / 3 << " clicks reached the stand-in";
}

}  // namespace
}  // namespace zt::test
