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

TEST(HotkeyActions, F9HandsOverClickingEvery453MsAndF10Stopping) {
  InitProcessState();
  HWND window = nullptr;
  {
    ScopedOverride noSkin(api::SkinH_AttachRes, &NoSkin);
    window = LoadWiredMainWindow();
    ASSERT_TRUE(window);
  }
  // Bound on the main thread with the window, before any key: an action's thread, started at
  // a press, then neither loads a library nor allocates.
  EXPECT_NE(api::PostMessageA.Entry().address.load(), nullptr);
  const HWND clicks = MainWindowOf(window)->Control(ControlId::Timer1);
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

}  // namespace
