// For the benchmark only: how soon another process can see a key go down on this system.
// Reads the keys the program reads for F9 and F10 (the modifiers, F9, F10) every millisecond
// and, on each F9 press it sees, posts a pointer move with its own button flags and the number
// 0 to the window given on the command line (the stand-in, which logs it on the clock of its
// other messages).
//
// Usage: KeyWatch.exe <window handle, decimal>
#include <windows.h>

#include <cstdlib>

#include "bench/key_readers.h"

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  HWND target = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoul(argv[1], nullptr, 10)));
  bool down = false;
  while (IsWindow(target)) {
    const bool now = zt::bench::ReadHotkeyKeys();
    if (now && !down) PostMessageA(target, WM_MOUSEMOVE, static_cast<WPARAM>(zt::bench::Mark::FastReader), 0);
    down = now;
    Sleep(1);
  }
  return 0;
}
