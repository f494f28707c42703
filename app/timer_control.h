// Timer: a hidden child window that owns one Windows timer (identifier 1000).
#pragma once

#include <windows.h>

#include <cstdint>

namespace zt::app {

constexpr UINT_PTR kTimerControlId = 1000;

bool RegisterTimerClass(HINSTANCE instance);
// onTick runs for every tick; it may be null.
HWND CreateTimerControl(HWND parent, int id, int x, int y, int w, int h, void (*onTick)());

// Negative counts as 0; the current period changes nothing (a running timer keeps its phase);
// another period restarts the timer from now, and 0 stops it.
void SetTimerPeriod(HWND timer, std::int32_t period);
std::int32_t TimerPeriod(HWND timer);
bool TimerRunning(HWND timer);

}  // namespace zt::app
