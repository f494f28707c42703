// For the benchmark only: the program's hotkey path with nothing of the program around it, the
// floor for its F9 response. One thread with a 10 ms windowless timer reads, on every tick, the
// keys that the program's scan reads for F9 and F10, in the same order. On each F9 press a new
// thread posts the request to this program's window, which starts a 453 ms timer; when it
// fires, a pointer move with the benchmark's button flags and this reader's number goes to the
// window given (the stand-in, which logs it on the clock of the program's clicks). Under Wine
// each process has a key-state cache of its own, so only a process of its own shares the
// program's odds.
//
// Usage: KeyTick.exe <window handle, decimal> <number>
#include <windows.h>

#include <cstdlib>

#include "bench/key_readers.h"

namespace {

constexpr UINT kStartMessage = WM_APP + 1;
constexpr UINT kPeriod = 453;

HWND target, own;
LPARAM number;
bool down;

DWORD WINAPI HandOver(LPVOID) {
  PostMessageA(own, kStartMessage, 0, 0);
  return 0;
}

void CALLBACK Scan(HWND, UINT, UINT_PTR, DWORD) {
  if (!IsWindow(target)) PostQuitMessage(0);
  const bool now = zt::bench::ReadHotkeyKeys();
  if (now && !down) {
    if (HANDLE t = CreateThread(nullptr, 0, HandOver, nullptr, 0, nullptr)) CloseHandle(t);
  }
  down = now;
}

LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kStartMessage) {
    SetTimer(w, 1, kPeriod, nullptr);
    return 0;
  }
  if (msg == WM_TIMER) {
    KillTimer(w, 1);
    PostMessageA(target, WM_MOUSEMOVE, static_cast<WPARAM>(zt::bench::Mark::HotkeyPath), number);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

// A windows program, as the program is: no console of its own.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 1;
  target = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoul(__argv[1], nullptr, 10)));
  number = std::atol(__argv[2]);
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KeyTick";
  if (!RegisterClassA(&wc)) return 1;
  own = CreateWindowA("KeyTick", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  if (!own) return 1;
  SetTimer(nullptr, 1, 10, Scan);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}
