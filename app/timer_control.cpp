#include "app/timer_control.h"

#include "base/window_proc.h"
#include "runtime/api.h"

namespace zt::app {
namespace {

constexpr const wchar_t* kTimerClass = L"ZelvotapTimer";

struct TimerState {
  std::int32_t period = 0;
  TickGate gate;                 // runs while the control's own timer does
  std::function<void()> onTick;  // set by its creator, never from a message

  LRESULT OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_TIMER:
        if (wp == kTimerControlId) {
          if (gate.Admit() && onTick) onTick();
          return 0;
        }
        break;
      case WM_DESTROY:
        if (gate.Running()) {
          api::KillTimer(w, kTimerControlId);
          gate.Stop();
        }
        break;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }
};

using TimerProc = WindowProcOf<TimerState>;

TimerState* StateOf(HWND w) { return TimerProc::Of(w); }

}  // namespace

bool RegisterTimerClass(HINSTANCE instance) { return TimerProc::RegisterClassOnce(instance, kTimerClass); }

HWND CreateTimerControl(HWND parent, int id, int x, int y, int w, int h, std::function<void()> onTick) {
  HWND timer = CreateWindowExW(0, kTimerClass, L"", WS_CHILD, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (TimerState* st = StateOf(timer)) st->onTick = std::move(onTick);
  return timer;
}

void SetTimerPeriod(HWND timer, std::int32_t period) {
  TimerState* st = StateOf(timer);
  if (!st) return;
  if (period < 0) period = 0;
  if (period == st->period) return;
  st->period = period;
  if (st->gate.Running()) {
    api::KillTimer(timer, kTimerControlId);
    st->gate.Stop();
  }
  if (period > 0 && api::SetTimer(timer, kTimerControlId, static_cast<UINT>(period), nullptr)) {
    st->gate.Start(period);
  }
}

std::int32_t TimerPeriod(HWND timer) {
  TimerState* st = StateOf(timer);
  return st ? st->period : 0;
}

bool TimerRunning(HWND timer) {
  TimerState* st = StateOf(timer);
  return st && st->gate.Running();
}

}  // namespace zt::app
