#include "app/hotkey_actions.h"

#include "app/main_window.h"

namespace zt::app {
namespace {

// Posted, not sent: the action must not wait for the main thread. When the window is gone
// the post fails and the request is simply dropped.
DWORD HandOverClickPeriod(UINT period) {
  ::PostMessageA(MainWindowHandle(), kSetClickPeriodMessage, period, 0);
  return 0;
}

}  // namespace

DWORD WINAPI OnStartHotkey(LPVOID) { return HandOverClickPeriod(kHotkeyClickPeriod); }

DWORD WINAPI OnPauseHotkey(LPVOID) { return HandOverClickPeriod(0); }

}  // namespace zt::app
