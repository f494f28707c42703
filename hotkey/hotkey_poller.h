// The polling timer's side of the hotkeys: one scan of the keyboard against the table per tick.
#pragma once

#include <windows.h>

#include "hotkey/hotkey_scan.h"

namespace zt {

// One scan: reads the keys the table can read and starts the action of each record that fires.
// It has a file of its own, so that the benchmark can link a scan of every key in its place.
void PollHotkeys();

// The polling timer's procedure; its arguments are not used.
void CALLBACK PollHotkeysTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);

// One scan that reads the given keys (PollHotkeys reads those of the table).
void ScanHotkeyTable(const KeyReadSet& keysToRead);

}  // namespace zt
