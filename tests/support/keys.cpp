/*
 * Sends keyboard and mouse input through SendInput and polls until it has taken effect. The waits
 * go through WaitUntil, which also handles this thread's messages, so a window of the waiting
 * thread can receive the very input being waited for. PressUntil and ClickUntil repeat their input
 * until the caller's condition holds, and clicks go through MovePointer first. KeySink counts
 * key-downs in its window procedure while messages are pumped.
 */
#include "tests/support/keys.h"

#include "tests/support/pump.h"

namespace zt::test {

void PressKey(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof in);
}

void TapKey(WORD vk) {
  PressKey(vk, true);
  PressKey(vk, false);
}

bool PressUntil(WORD vk, const std::function<bool()>& acted, int timeout_ms) {
  const DWORD start = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  // The limit is checked between rounds only, so the last press may run past it.
  while (GetTickCount() - start < static_cast<DWORD>(timeout_ms)) {
    DWORD repeated = GetTickCount();
    PressKey(vk, true);
    const bool done = WaitUntil(
        [&] {
          if (GetTickCount() - repeated >= 50) {
            PressKey(vk, true);
            repeated = GetTickCount();
          }
          return acted();
        },
        300);
    PressKey(vk, false);
    // The effect may show only after the release, so it gets 700 ms more; with the 300 ms hold, a
    // fruitless round takes about a second.
    if (done || WaitUntil(acted, 700)) return true;
  }
  return acted();
}

namespace {

// A pointer event at a screen point, in the 0..65535 units absolute input takes.
INPUT PointerEvent(POINT screen, DWORD buttons) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // The last pixel maps to 65535: on a screen 1920 pixels wide, x = 1919 gives 65535 and x = 960
  // gives 32784.
  in.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
  return in;
}

bool PointerAt(POINT screen) {
  POINT now;
  return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
}

// Presses and releases the left button `times` times at a screen point, once the pointer
// stands there.
void ClicksAt(POINT screen, int times, DWORD* clicked) {
  MovePointer(screen);
  INPUT in[4];
  for (int i = 0; i < 2 * times && i < 4; i += 2) {
    in[i] = PointerEvent(screen, MOUSEEVENTF_LEFTDOWN);
    in[i + 1] = PointerEvent(screen, MOUSEEVENTF_LEFTUP);
  }
  if (clicked) *clicked = GetTickCount();
  // One call keeps the presses and releases together in the input stream. times must not exceed 2,
  // as the array holds four events.
  SendInput(static_cast<UINT>(2 * times), in, sizeof in[0]);
}

}  // namespace

bool MovePointer(POINT screen) {
  auto move = [&] {
    SetCursorPos(screen.x, screen.y);
    INPUT in = PointerEvent(screen, 0);
    SendInput(1, &in, sizeof in);
  };
  move();
  return WaitUntil(
      [&] {
        if (PointerAt(screen)) return true;
        move();
        return false;
      },
      2000, 20);
}

void ClickAt(POINT screen, DWORD* clicked) { ClicksAt(screen, 1, clicked); }
void DoubleClickAt(POINT screen) { ClicksAt(screen, 2, nullptr); }

bool ClickUntil(POINT screen, const std::function<bool()>& acted, int timeout_ms, int per_click_ms, DWORD* clicked) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < static_cast<DWORD>(timeout_ms)) {
    ClickAt(screen, clicked);
    if (WaitUntil(acted, per_click_ms)) return true;
  }
  return acted();
}

bool WaitForSettledKeyboard() {
  const WORD probe = VK_F8;
  PressKey(probe, true);
  DWORD downSince = GetTickCount();
  const bool settled = WaitUntil([&] {
    // The sign bit means down, so 0 or more means the key was let go: it is pressed again and the
    // 500 ms start over. Let go at 300 ms, it settles at 800 ms at the earliest.
    if (GetAsyncKeyState(probe) >= 0) {
      PressKey(probe, true);
      downSince = GetTickCount();
    }
    return GetTickCount() - downSince >= 500;
  });
  PressKey(probe, false);
  return settled;
}

bool BringToFront(HWND w) {
  SetForegroundWindow(w);
  return WaitUntil([&] { return GetForegroundWindow() == w; }, 5000);
}

KeySink::KeySink(RECT place) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "ZtTestKeySink";
  RegisterClassA(&wc);
  window_ = CreateWindowExA(0, wc.lpszClassName, "key sink", WS_OVERLAPPEDWINDOW | WS_VISIBLE, place.left,
                            place.top, place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                            wc.hInstance, nullptr);
  // Messages sent during CreateWindowExA arrive before this is set, so Proc must cope with a null
  // self.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

KeySink::~KeySink() { DestroyWindow(window_); }

LRESULT CALLBACK KeySink::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<KeySink*>(GetWindowLongPtrA(w, GWLP_USERDATA));
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:  // F10 comes as a system key
      // Repeats of a held key count too, so one long press can add several.
      if (self && wp < 256) ++self->downs_[wp];
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return 0;  // keeps F10 from opening menu mode
  }
  return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace zt::test
