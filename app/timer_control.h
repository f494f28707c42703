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

namespace zt::app {

constexpr UINT_PTR kTimerControlId = 1000;

// Slack for a genuine WM_TIMER that reads a little short of its period. Windows counts a timer
// in its clock ticks (15.6 ms by default) from the last tick before SetTimer, so the message
// can come up to one such tick before the period has passed as a finer clock measures it.
inline constexpr std::int64_t kTimerTickSlackMs = 16;

// The rule every timer of the program's own keeps: a WM_TIMER of its identifier acts only while
// the timer runs and once its period, less kTimerTickSlackMs, has passed since it started or
// since the last tick that acted. Measured on a monotonic clock of the process's own.
class TickGate {
 public:
  void Start(std::uint32_t periodMs);  // from now
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  // True when a WM_TIMER of the timer's identifier acts now; the next is then measured from now.
  bool Admit();

 private:
  std::int64_t period_ = 0;
  std::int64_t last_ = 0;  // ms on the monotonic clock: the start or the last tick that acted
  bool running_ = false;
};

bool RegisterTimerClass(HINSTANCE instance);
// onTick runs for every tick of the control's own timer; it may be empty.
HWND CreateTimerControl(HWND parent, int id, int x, int y, int w, int h, std::function<void()> onTick);

// Negative counts as 0; the current period changes nothing (a running timer keeps its phase);
// another period restarts the timer from now, and 0 stops it.
void SetTimerPeriod(HWND timer, std::int32_t period);
std::int32_t TimerPeriod(HWND timer);
bool TimerRunning(HWND timer);

}  // namespace zt::app
