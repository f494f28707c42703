// For the benchmark only: how soon another process can see a key go down on this system.
// Reads F9 every millisecond and, on each press it sees, posts a pointer move with its own
// button flags to the window given on the command line (the stand-in, which logs it on the
// clock of its other messages).
//
// Usage: KeyWatch.exe <window handle, decimal>
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  HWND target = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoul(argv[1], nullptr, 10)));
  constexpr WPARAM kWatchFlags = 0x5B00;
  bool down = false;
  for (LPARAM seen = 0; IsWindow(target);) {
    const bool now = GetAsyncKeyState(VK_F9) < 0;
    if (now && !down) PostMessageA(target, WM_MOUSEMOVE, kWatchFlags, ++seen);
    down = now;
    Sleep(1);
  }
  return 0;
}
