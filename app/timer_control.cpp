#include "app/timer_control.h"

#include "app/window_class.h"
#include "app/window_state.h"
#include "runtime/api.h"

namespace zt::app {
namespace {

constexpr const wchar_t* kTimerClass = L"ZelvotapTimer";

struct TimerState {
  std::int32_t period = 0;
  bool running = false;
  void (*onTick)() = nullptr;
};

TimerState* StateOf(HWND w) { return app::StateOf<TimerState>(w); }

LRESULT CALLBACK TimerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: {
      auto state = std::make_unique<TimerState>();
      state->onTick = reinterpret_cast<void (*)()>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      AttachState(w, std::move(state));
      break;
    }
    case WM_TIMER:
      if (wp == kTimerControlId) {
        if (TimerState* st = StateOf(w); st && st->onTick) st->onTick();
        return 0;
      }
      break;
    case WM_DESTROY:
      if (TimerState* st = StateOf(w); st && st->running) {
        api::KillTimer(w, kTimerControlId);
        st->running = false;
      }
      break;
    case WM_NCDESTROY:
      FreeState<TimerState>(w);
      break;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace

bool RegisterTimerClass(HINSTANCE instance) { return RegisterClassOnce(instance, kTimerClass, TimerProc); }

HWND CreateTimerControl(HWND parent, int id, int x, int y, int w, int h, void (*onTick)()) {
  return CreateWindowExW(0, kTimerClass, L"", WS_CHILD, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                         reinterpret_cast<void*>(onTick));
}

void SetTimerPeriod(HWND timer, std::int32_t period) {
  TimerState* st = StateOf(timer);
  if (!st) return;
  if (period < 0) period = 0;
  if (period == st->period) return;
  st->period = period;
  if (st->running) {
    api::KillTimer(timer, kTimerControlId);
    st->running = false;
  }
  if (period > 0) {
    api::SetTimer(timer, kTimerControlId, static_cast<UINT>(period), nullptr);
    st->running = true;
  }
}

std::int32_t TimerPeriod(HWND timer) {
  TimerState* st = StateOf(timer);
  return st ? st->period : 0;
}

bool TimerRunning(HWND timer) {
  TimerState* st = StateOf(timer);
  return st && st->running;
}

}  // namespace zt::app
