#include "app/hotkey_actions.h"

#include "app/main_window.h"
#include "runtime/api.h"

namespace zt::app {
namespace {

// Posted, not sent: the action must not wait for the main thread. When the window is gone
// the request is dropped (a null window would post to this short-lived thread instead).
DWORD HandOverClickPeriod(UINT period) {
  if (HWND main = MainWindowHandle()) api::PostMessageA(main, kSetClickPeriodMessage, period, 0);
  return 0;
}

}  // namespace

void BindHotkeyActions() { api::PostMessageA.Target(); }

DWORD WINAPI OnStartHotkey(LPVOID) { return HandOverClickPeriod(kHotkeyClickPeriod); }

DWORD WINAPI OnPauseHotkey(LPVOID) { return HandOverClickPeriod(0); }

}  // namespace zt::app
