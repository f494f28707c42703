// For the benchmark only: how soon another process can see a key go down on this system.
// Reads the keys the program reads for F9 and F10 (the modifiers, F9, F10) every millisecond
// and, on each F9 press it sees, posts a pointer move with its own button flags and the number
// 0 to the window given on the command line (the stand-in, which logs it on the clock of its
// other messages).
//
// Usage: KeyWatch.exe <window handle, decimal>
#include <windows.h>

#include <cstdlib>
#include <initializer_list>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  HWND target = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoul(argv[1], nullptr, 10)));
  constexpr WPARAM kWatchFlags = 0x5B00;
  bool down = false;
  while (IsWindow(target)) {
    bool now = false;
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_F9, VK_F10}) {
      const bool keyDown = GetAsyncKeyState(key) < 0;
      if (key == VK_F9) now = keyDown;
    }
    if (now && !down) PostMessageA(target, WM_MOUSEMOVE, kWatchFlags, 0);
    down = now;
    Sleep(1);
  }
  return 0;
}
