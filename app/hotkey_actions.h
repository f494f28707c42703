// The actions of F9 and F10. They run on threads started by the hotkey poller and only hand a
// new click period to the main thread, which owns the click timer.
//
// The period goes through memory of the program's own: the action stores it, then posts
// kSetClickPeriodMessage to wake the main thread, which takes what is stored. The message
// carries nothing that is read, so one posted by another process, with any parameters, at most
// applies a period a hotkey handed over, and with nothing handed over does nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace zt::app {

inline constexpr UINT kHotkeyClickPeriod = 453;

// Binds what the actions call, on the thread that registers them: an action's thread then
// neither loads a library nor allocates, whenever its key comes.
void BindHotkeyActions();

// Clicking at 453 ms. The parameter (the hotkey's identifier) is not used.
DWORD WINAPI OnStartHotkey(LPVOID identifier);
// Clicking stopped. The parameter is not used.
DWORD WINAPI OnPauseHotkey(LPVOID identifier);

// For the main thread at kSetClickPeriodMessage: the period the last action handed over since
// the last call (kHotkeyClickPeriod or 0), or none. Taking it leaves none.
std::optional<std::int32_t> TakeHandedOverClickPeriod();

}  // namespace zt::app
