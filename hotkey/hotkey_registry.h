// Registration of polled hotkeys: one record per key code, modifier mask and second key.
//
// The program registers two plain keys (F9 and F10). The modifier masks, the second key and the
// poll interval are the registry's whole contract all the same, kept and tested: the table, the
// scan and the decision over a key-state snapshot are shaped by them, and taking them out
// would change what a plain key's record is, not only what it can do.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zt {

inline constexpr std::int32_t kFirstHotkeyIdentifier = 1000001;
inline constexpr UINT_PTR kPollTimerId = 6661;
inline constexpr UINT kDefaultPollInterval = 10;

// Adds a hotkey, or gives a matching one the new callback; returns its identifier, or 0 when
// the key code watches no key (its low byte is 0) or there is no table. The first record of a table starts the
// polling timer, at pollInterval ms when positive and 10 ms otherwise; later intervals are
// ignored. Main thread only; the timer's ticks need that thread's message loop.
std::int32_t RegisterPolledHotkey(LPTHREAD_START_ROUTINE callback, std::int32_t keyCode,
                                  std::int32_t modifierMask = 0, std::int32_t secondKey = 0,
                                  std::int32_t pollInterval = 0);

}  // namespace zt
