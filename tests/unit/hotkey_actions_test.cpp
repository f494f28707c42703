// What F9 and F10 do, from the threads the hotkey poller starts: each hands the main window the
// click period the user asked for, which the main thread then sets.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/creation_wiring.h"
#include "app/hotkey_actions.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/timer_control.h"
#include "runtime/api.h"
#include "skin/skin_attach.h"
#include "tests/support/win_test.h"

using namespace zt;
using namespace zt::app;

namespace {

int WINAPI NoSkin(const void*, int, const char*, int, int, int) { return 0; }

// Runs an action as the poller does, on a thread of its own, and waits for it to end.
void RunAction(LPTHREAD_START_ROUTINE action) {
  HANDLE thread = CreateThread(nullptr, 0, action, nullptr, 0, nullptr);
  ASSERT_TRUE(thread);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

// The program's real main window, as at start-up.
class HotkeyActions : public testing::Test {
 protected:
  void SetUp() override {
    InitProcessState();
    ScopedOverride noSkin(api::SkinH_AttachRes, &NoSkin);
    window_ = LoadWiredMainWindow();
    ASSERT_TRUE(window_);
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    ReleaseProcessState();
  }
  HWND Control(ControlId id) const { return MainWindowOf(window_)->Control(id); }
  HWND window_ = nullptr;
};

TEST_F(HotkeyActions, F9HandsOverClickingEvery453MsAndF10Stopping) {
  // Bound on the main thread with the window, before any key: an action's thread, started at
  // a press, then neither loads a library nor allocates.
  EXPECT_NE(api::PostMessageA.Entry().address.load(), nullptr);
  const HWND clicks = Control(ControlId::Timer1);
  ASSERT_EQ(TimerPeriod(clicks), 0);
  struct Case {
    const char* key;
    LPTHREAD_START_ROUTINE action;
    std::int32_t period;
  } cases[] = {{"F9", &OnStartHotkey, 453}, {"F10", &OnPauseHotkey, 0}, {"F9 again", &OnStartHotkey, 453}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RunAction(c.action);
    EXPECT_TRUE(test::WaitUntil([&] { return TimerPeriod(clicks) == c.period; }, 5000))
        << "the clicks' period is " << TimerPeriod(clicks);
  }
}

// The wake carries nothing: sent by anyone, with any parameter, it applies only what an
// action stored, once; with nothing stored it changes nothing.
TEST_F(HotkeyActions, AWakeFromAnyoneAppliesOnlyWhatAnActionHandedOver) {
  const HWND main = MainWindowHandle();
  const HWND clicks = Control(ControlId::Timer1);
  SetTimerPeriod(clicks, 456);  // the button's run
  test::PumpFor(50);            // any wake still posted is taken
  const WPARAM forged[] = {0, 1, 453, 0x7FFFFFFF, static_cast<WPARAM>(-1)};
  for (WPARAM wp : forged) {
    SendMessageA(main, kSetClickPeriodMessage, wp, 0);
    PostMessageA(main, kSetClickPeriodMessage, wp, 0);
  }
  test::PumpFor(50);
  EXPECT_EQ(TimerPeriod(clicks), 456) << "a wake with nothing handed over set a period";
  RunAction(&OnPauseHotkey);
  SendMessageA(main, kSetClickPeriodMessage, 453, 0);
  EXPECT_EQ(TimerPeriod(clicks), 0) << "the pause handed over";
  for (WPARAM wp : forged) SendMessageA(main, kSetClickPeriodMessage, wp, 0);
  test::PumpFor(50);
  EXPECT_EQ(TimerPeriod(clicks), 0);
}

}  // namespace
