// Runs the program's own start-up in a probe that can watch it.
//   program_probe load-fails   the main window's class refuses creation: the start-up error
//   program_probe release      closes the window from its loop and checks that the process-wide
//                              lists lived through the loop and were released after it, and
//                              that the window's icons went with the window
//   program_probe run-directory FILE   writes the working directory, as UTF-16, to FILE from
//                              the loop, then closes the window
//   program_probe bare-load NAME  loads library NAME by its bare name from the loop, after
//                              start-up: exit code 0 when it was not found, 30 when it was
#include <windows.h>

#include <cstring>

#include "app/main_window.h"
#include "app/program.h"
#include "base/handles.h"
#include "hotkey/hotkey_table.h"
#include "lookup/window_list.h"

namespace {

LRESULT CALLBACK RefuseCreation(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return FALSE;
  return DefWindowProcA(w, msg, wp, lp);
}

bool g_listsLiveDuringLoop = false;
HICON g_icons[2] = {};

void CALLBACK CloseFromTheLoop(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_listsLiveDuringLoop = zt::WindowAccumulator() && zt::HotkeyTable();
  const HWND main = zt::app::MainWindowHandle();
  g_icons[0] = reinterpret_cast<HICON>(SendMessageA(main, WM_GETICON, ICON_BIG, 0));
  g_icons[1] = reinterpret_cast<HICON>(SendMessageA(main, WM_GETICON, ICON_SMALL, 0));
  PostMessageA(main, WM_CLOSE, 0, 0);
}

// 0 when the window had both icons and neither is alive any more.
int IconsOutlivedTheWindow() {
  for (HICON icon : g_icons) {
    if (!icon) return 23;
    ICONINFO info{};
    if (GetIconInfo(icon, &info)) {
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
      return 24;
    }
  }
  return 0;
}

const char* g_directoryFile = nullptr;

void CALLBACK ReportRunDirectory(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  wchar_t dir[32768];
  DWORD n = GetCurrentDirectoryW(32768, dir);
  zt::KernelHandle f(CreateFileA(g_directoryFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD put = 0;
  WriteFile(f.get(), dir, n * sizeof(wchar_t), &put, nullptr);
  PostMessageA(zt::app::MainWindowHandle(), WM_CLOSE, 0, 0);
}

const wchar_t* g_bareName = nullptr;
bool g_bareLoaded = false;

void CALLBACK LoadByBareName(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_bareLoaded = LoadLibraryW(g_bareName) != nullptr;
  PostMessageA(zt::app::MainWindowHandle(), WM_CLOSE, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (!std::strcmp(mode, "load-fails")) {
    // Registered first under the main window's class name, so the program finds it there.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RefuseCreation;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZelvotapMain";
    RegisterClassExA(&wc);
    return zt::app::RunProgram() == 0 ? 10 : 11;  // never reached: the error ends the process
  }
  if (!std::strcmp(mode, "release")) {
    SetTimer(nullptr, 0, 300, &CloseFromTheLoop);
    int code = zt::app::RunProgram();
    if (code != 0) return 20;
    if (!g_listsLiveDuringLoop) return 21;
    if (zt::WindowAccumulator() || zt::HotkeyTable()) return 22;
    return IconsOutlivedTheWindow();
  }
  if (!std::strcmp(mode, "run-directory") && argc > 2) {
    g_directoryFile = argv[2];
    SetTimer(nullptr, 0, 100, &ReportRunDirectory);
    return zt::app::RunProgram();
  }
  if (!std::strcmp(mode, "bare-load") && argc > 2) {
    static wchar_t name[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, argv[2], -1, name, MAX_PATH);
    g_bareName = name;
    SetTimer(nullptr, 0, 100, &LoadByBareName);
    if (zt::app::RunProgram() != 0) return 31;
    return g_bareLoaded ? 30 : 0;
  }
  return 3;
}
