/*
 * Injects key strokes and gives them a foreground window that swallows them. That window gets its
 * messages only while its thread pumps, so waits here use PumpFor, not Sleep. TakeKeyboard must
 * return true before presses can be relied on.
 */
#include "bench/keys.h"

#include "bench/bench_support.h"

namespace zt::bench {

void PressKey(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof in);
}

void PumpFor(double ms) {
  const double end = NowMs() + ms;
  for (;;) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    const double left = end - NowMs();
    if (left <= 0) return;
    // Wakes early for new input. Less than 1 ms left is rounded up, as a timeout of 0 would spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 1 ? 1 : static_cast<DWORD>(left), QS_ALLINPUT);
  }
}

namespace {

LRESULT CALLBACK SinkProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:  // F10 would open menu mode
      return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

KeySink::KeySink() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &SinkProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "ZtBenchKeySink";
  RegisterClassA(&wc);
  window_ = CreateWindowExA(0, wc.lpszClassName, "benchmark keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1040, 40, 200,
                            120, nullptr, nullptr, wc.hInstance, nullptr);
}

KeySink::~KeySink() {
  if (window_) DestroyWindow(window_);
}

bool KeySink::TakeKeyboard() {
  SetForegroundWindow(window_);
  const double start = NowMs();
  while (GetForegroundWindow() != window_) {
    if (NowMs() - start > 5000) return false;
    PumpFor(20);
  }
  // A key the program does not read must stay down for half a second.
  const WORD probe = VK_F8;
  PressKey(probe, true);
  double downSince = NowMs();
  bool settled = false;
  // Counted from the start of the focus wait, so at least about 10 s remain for the probe.
  while (NowMs() - start < 15000) {
    PumpFor(5);
    if (GetAsyncKeyState(probe) >= 0) {
      PressKey(probe, true);
      // The half second starts again: a key found up at 300 ms must then hold until 800 ms.
      downSince = NowMs();
    }
    if (NowMs() - downSince >= 500) {
      settled = true;
      break;
    }
  }
  // Released on failure too, or F8 would stay down for the whole system.
  PressKey(probe, false);
  PumpFor(50);
  return settled;
}

}  // namespace zt::bench
