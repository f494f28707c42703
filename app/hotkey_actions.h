// The actions of F9 and F10. They run on threads started by the hotkey poller and only hand a
// new click period to the main thread, which owns the click timer.
#pragma once

#include <windows.h>

namespace zt::app {

inline constexpr UINT kHotkeyClickPeriod = 453;

// Binds what the actions call, on the thread that registers them: an action's thread then
// neither loads a library nor allocates, whenever its key comes.
void BindHotkeyActions();

// Clicking at 453 ms. The parameter (the hotkey's identifier) is not used.
DWORD WINAPI OnStartHotkey(LPVOID identifier);
// Clicking stopped. The parameter is not used.
DWORD WINAPI OnPauseHotkey(LPVOID identifier);

}  // namespace zt::app
