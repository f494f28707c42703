// The polling timer's side of the hotkeys: one scan of the keyboard against the table per tick
// of the timer it started, and only on that timer's own time.
#pragma once

#include <windows.h>

#include <vector>

#include "hotkey/hotkey_scan.h"
#include "hotkey/hotkey_table.h"

namespace zt {

// Which keys a scan reads, given the table; null for a scan that reads none and fires nothing.
using HotkeyScanKeys = const KeyReadSet* (*)(const std::vector<HotkeyRecord>& table);

// The program's choice: the keys the table can read, kept until the table changes.
const KeyReadSet* KeysOfTable(const std::vector<HotkeyRecord>& table);

// Sets which keys every later scan reads (the program's scans read KeysOfTable's). The
// benchmark's variants of the program set another choice as they start, to measure against.
void ChooseHotkeyScanKeys(HotkeyScanKeys keys);

// One scan: reads the chosen keys and starts the action of each record that fires.
void PollHotkeys();

// One scan that reads the given keys.
void ScanHotkeyTable(const KeyReadSet& keysToRead);

// Starts the windowless polling timer at `period` ms; its ticks scan from this thread's
// message loop for as long as the process runs.
void StartHotkeyPollTimer(UINT period);

// The polling timer's procedure. A tick counts only for the timer StartHotkeyPollTimer started,
// and only once at least its period, less a little slack, has passed since the last tick that
// counted: WM_TIMER is a message like any other, and another program can post one.
void CALLBACK PollHotkeysTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);

}  // namespace zt
