// Starts the real program from a fresh folder of its own and finds its main window.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "tests/support/fatal_box.h"
#include "tests/support/glyph_boxes.h"
#include "tests/support/keys.h"
#include "tests/support/win_test.h"

namespace zt::test {

class RunningProgram {
 public:
  // Copies the exe into a fresh folder under `name` and starts it there.
  explicit RunningProgram(const std::string& name = "Zelvotap.exe", const std::string& args = "")
      : RunningProgram(Widen(name), Widen(args)) {}
  // The same for a name that code page 936 may not spell.
  explicit RunningProgram(const std::wstring& name, const std::wstring& args = L"") {
    exe_ = dir_ / name;
    CopyFileOrFail(BinDirW() + L"\\Zelvotap.exe", exe_);
    process_ = ChildProcess(exe_, args, dir_.pathW());
  }
  // The main window once it is shown; 0 when it did not appear in time.
  HWND WaitForMainWindow(int timeout_ms = 20000) {
    if (!main_) main_ = WaitForTopWindow(process_.pid(), nullptr, kMainCaption, timeout_ms);
    return main_;
  }
  ChildProcess& process() { return process_; }
  const TempDir& dir() const { return dir_; }
  HWND main() const { return main_; }

 private:
  TempDir dir_;
  std::wstring exe_;
  ChildProcess process_;
  HWND main_ = nullptr;
};

// Whether a window of any process has the keyboard focus of the thread that made it.
inline bool HasFocus(HWND w) {
  GUITHREADINFO gi{};
  gi.cbSize = sizeof gi;
  return GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &gi) && gi.hwndFocus == w;
}

inline POINT CentreOf(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Types text into a control of another process with real keys, one character at a time,
// pressing a key again when it did not arrive.
inline bool TypeInto(HWND control, const std::string& text) {
  std::string expected;
  for (char c : text) {
    expected += c;
    bool arrived = false;
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
      TapKey(static_cast<WORD>(VkKeyScanA(c) & 0xFF));
      arrived = WaitUntil([&] { return WindowText(control) == expected; }, 1000);
    }
    if (!arrived) return false;
  }
  return true;
}

// Types a run length into the main window's edit box and presses 设置, through the controls'
// own messages: the stand-in's big window may lie over the program's under Wine without a
// window manager, and real input would reach it.
inline void StartButtonRun(HWND main, const std::string& seconds) {
  HWND edit = ChildOf(main, "Edit");
  HWND button = ChildOf(main, "Button", "设置");
  ASSERT_TRUE(edit && button);
  for (char c : seconds) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(edit) == seconds; })) << "typed: " << WindowText(edit);
  PostMessageA(button, BM_CLICK, 0, 0);
}

// The fatal box of a skin library that cannot be bound, its text naming the library and the
// function, every glyph drawn; the main window never shown; exit code -1 once the box is closed.
inline void ExpectBindingFailure(ChildProcess& p, const std::function<void(HWND)>& whileShown = {}) {
  ExpectFatalBox(p, "无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachRes”", [&](HWND box) {
    ExpectSystemBoxDrawsEveryGlyph(box, 0xFFFF);
    for (HWND w : TopWindowsOf(p.pid())) {
      EXPECT_FALSE(IsWindowVisible(w) && WindowText(w) == kMainCaption) << "the main window was shown";
    }
    if (whileShown) whileShown(box);
  });
}

}  // namespace zt::test
