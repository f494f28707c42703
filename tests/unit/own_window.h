// A window of the test's own thread, destroyed at the end of its scope. Its class is
// registered on first use (a second window of the class finds it registered).
#pragma once

#include <windows.h>

#include <string>

namespace zt::test {

class OwnWindow {
 public:
  OwnWindow(const std::string& cls, const std::string& title, DWORD style, HWND parent = nullptr,
            int x = 20, int y = 20, int width = 120, int height = 80) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = cls.c_str();
    RegisterClassA(&wc);
    // A top-level window is shown without being activated: tests running beside this one
    // may need the focus where they put it.
    const bool showTopLevel = !parent && (style & WS_VISIBLE);
    window_ = CreateWindowExA(0, cls.c_str(), title.c_str(), showTopLevel ? style & ~WS_VISIBLE : style, x, y,
                              width, height, parent, nullptr, wc.hInstance, nullptr);
    if (window_ && showTopLevel) ShowWindow(window_, SW_SHOWNA);
  }
  ~OwnWindow() {
    if (window_) DestroyWindow(window_);
  }
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

}  // namespace zt::test
