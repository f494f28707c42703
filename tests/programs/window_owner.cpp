// Test helper: opens top-level windows described on its command line and waits to be ended.
//   window_owner.exe visible|hidden <class> <title> [visible|hidden <class> <title> ...]
// Copied under another file name, it stands for a process of that image name.
#include <windows.h>

#include <cstdlib>
#include <set>
#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  std::set<std::string> registered;
  for (int i = 1; i + 2 < __argc; i += 3) {
    const bool visible = std::string(__argv[i]) == "visible";
    const std::string cls = __argv[i + 1];
    if (registered.insert(cls).second) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.hInstance = instance;
      wc.lpszClassName = cls.c_str();
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      RegisterClassA(&wc);
    }
    HWND w = CreateWindowExA(0, cls.c_str(), __argv[i + 2], WS_OVERLAPPED, 40 * i, 40 * i, 160, 90,
                             nullptr, nullptr, instance, nullptr);
    // Shown without taking the focus from whatever else runs on the desktop.
    if (visible) ShowWindow(w, SW_SHOWNA);
  }
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}
