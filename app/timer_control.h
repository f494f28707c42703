// Timer: a hidden child window that owns one Windows timer (identifier 1000).
//
// What Windows times: WM_TIMER comes at the system's clock tick, about 15.6 ms by default, and
// since Windows 10 version 2004 a finer resolution that another program asks for no longer
// reaches this process. A period therefore ends at the first tick after it is due: 456 and
// 453 ms come out up to a tick longer, on a tick boundary, and the hotkeys' 10 ms poll runs
// once a tick. The sub-millisecond deviations the benchmark measures are Wine's. The program keeps
// SetTimer all the same: a click a tick late is one no user tells apart, and a raised timer
// resolution would keep the processor from its idle states for as long as the program runs.
//
// Any process can post WM_TIMER with any identifier to any window, so a WM_TIMER is only a
// hint that a tick may be due: the control acts on one only while it runs its timer, and only
// once the period has passed (TickGate). A forged tick can move a tick, never add one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "base/tick_gate.h"

namespace zt::app {

constexpr UINT_PTR kTimerControlId = 1000;

bool RegisterTimerClass(HINSTANCE instance);
// onTick runs for every tick of the control's own timer; it may be empty.
HWND CreateTimerControl(HWND parent, int id, int x, int y, int w, int h, std::function<void()> onTick);

// Negative counts as 0; the current period changes nothing (a running timer keeps its phase);
// another period restarts the timer from now, and 0 stops it.
void SetTimerPeriod(HWND timer, std::int32_t period);
std::int32_t TimerPeriod(HWND timer);
bool TimerRunning(HWND timer);

}  // namespace zt::app
