// The GoogleTest-free part of the test support, which the benchmark uses too: folders and
// files, started programs, windows of any process, screen captures, and the windows that both
// look for.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/handles.h"
#include "tests/support/pump.h"

namespace zt::test {

// Captions of the program's main window and of the stand-in target's, as a user reads them.
inline constexpr char kMainCaption[] = "Zelvotap   By：Tolvey";
inline constexpr char kStandInCaption[] = "HD-Frontend (stand-in target)";


// Folder of the running test program (the program's own folder helper); every built program
// lies there too.
std::string BinDir();
std::wstring BinDirW();

// Between UTF-16 and the process's code page (936 in the test environment).
std::string Narrow(const std::wstring& text);
std::wstring Widen(const std::string& text);
// The "\\?\" form of a path, made full first, so that a test reaches folders of any length
// and of any name. (Not for CreateProcessW, which Wine refuses it.)
std::wstring Extended(const std::wstring& path);

// A fresh folder under %TEMP%, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  const std::wstring& pathW() const { return pathW_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
  std::wstring operator/(const std::wstring& name) const { return pathW_ + L"\\" + name; }

 private:
  std::wstring pathW_;
  std::string path_;
};

std::string ReadFileBytes(const std::string& path);
std::string ReadFileBytes(const std::wstring& path);

// A started program; killed at the end unless it has exited.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const std::string& exe, const std::string& args = "", const std::string& cwd = "");
  ChildProcess(const std::wstring& exe, const std::wstring& args, const std::wstring& cwd);
  ~ChildProcess();
  ChildProcess(ChildProcess&& o) noexcept;
  ChildProcess& operator=(ChildProcess&& o) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return process_.valid(); }
  DWORD pid() const { return pid_; }
  HANDLE handle() const { return process_.get(); }
  // True when the process ended within the time; its exit code is then in *code.
  bool WaitExit(int timeout_ms, DWORD* code = nullptr);
  bool Running() const;
  void Kill();

 private:
  KernelHandle process_;
  DWORD pid_ = 0;
};

// First visible top-level window of a process with this class and/or title (either may be
// null); 0 when none appears in time.
HWND WaitForTopWindow(DWORD pid, const char* cls, const char* title, int timeout_ms = 15000, int poll_ms = 5);
std::vector<HWND> TopWindowsOf(DWORD pid);
std::string WindowText(HWND w);
std::string ClassOf(HWND w);
// Child windows of a parent, in Z order.
std::vector<HWND> ChildrenOf(HWND parent);
// The first child of this class (any case) and, when given, this text; 0 when there is none.
HWND ChildOf(HWND parent, const char* cls, const char* text = nullptr);

// Captures the window's screen area.
struct Capture {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;  // row-major, top row first
  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Capture CaptureWindow(HWND w);

}  // namespace zt::test
