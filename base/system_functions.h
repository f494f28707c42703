// The Windows functions the program and its skin library bind late, one list per library
// (the form is base/bound.h's). The program's by-name table (SystemTable entries, zt::api) is
// defined from these lists in runtime/api.h; the functions older systems lack (OptionalSystem,
// zt::api::optional) here, for the program and the skin library alike. The skin library's own
// calls into uxtheme and dwmapi are skinlib/system_calls.h's, the program's library
// skin/skin_attach.h's.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include "base/bound.h"

// winnt.h maps this name to memmove; here it names the kernel32 export.
#undef RtlMoveMemory

// Paths of the program's folder go through the wide forms: code page 936 cannot spell them all.
// LoadLibraryExW loads the program's own library (runtime/table_bindings.cpp), so that a test
// can provoke what a virus scanner does to a fresh file. AddDllDirectory and
// SetDefaultDllDirectories come with the search-folder flags (Windows 8 on, Windows 7 with its
// loader update); AddDllDirectory's presence is how the loader's documentation tells that the
// flags are known.
#define ZT_KERNEL32_FUNCTIONS(X)                                                   \
  X(SystemTable, kernel32, OpenFileMappingW)                                       \
  X(SystemTable, kernel32, OpenFileMappingA)                                       \
  X(SystemTable, kernel32, GetACP)                                                 \
  X(SystemTable, kernel32, MapViewOfFile)                                          \
  X(SystemTable, kernel32, RtlMoveMemory, void(WINAPI*)(void*, const void*, SIZE_T)) \
  X(SystemTable, kernel32, CloseHandle)                                            \
  X(SystemTable, kernel32, CreateToolhelp32Snapshot)                               \
  X(SystemTable, kernel32, Process32First)                                         \
  X(SystemTable, kernel32, Process32Next)                                          \
  X(SystemTable, kernel32, Module32First)                                          \
  X(SystemTable, kernel32, CreateThread)                                           \
  X(SystemTable, kernel32, FindFirstFileW)                                         \
  X(SystemTable, kernel32, FindClose)                                              \
  X(SystemTable, kernel32, CreateFileW)                                            \
  X(SystemTable, kernel32, WriteFile)                                              \
  X(SystemTable, kernel32, MoveFileExW)                                            \
  X(SystemTable, kernel32, DeleteFileW)                                            \
  X(SystemTable, kernel32, LoadLibraryExW)                                         \
  X(OptionalSystem, kernel32, AddDllDirectory, void*(WINAPI*)(PCWSTR))             \
  X(OptionalSystem, kernel32, SetDefaultDllDirectories, BOOL(WINAPI*)(DWORD))

// The DPI functions are the newer systems' (the SDK declares them for those only);
// SystemParametersInfoW reads the high-contrast setting, optional so that the skin library can
// ask it too, and a test give the answer Wine never gives.
#define ZT_USER32_FUNCTIONS(X)                                                     \
  X(SystemTable, user32, EnumWindows)                                              \
  X(SystemTable, user32, IsWindowVisible)                                          \
  X(SystemTable, user32, GetWindowTextA)                                           \
  X(SystemTable, user32, GetClassNameA)                                            \
  X(SystemTable, user32, GetWindowThreadProcessId)                                 \
  X(SystemTable, user32, PostMessageA)                                             \
  X(SystemTable, user32, FindWindowA)                                              \
  X(SystemTable, user32, FindWindowExA)                                            \
  X(SystemTable, user32, GetCursorPos)                                             \
  X(SystemTable, user32, ClientToScreen)                                           \
  X(SystemTable, user32, GetForegroundWindow)                                      \
  X(SystemTable, user32, GetAsyncKeyState)                                         \
  X(SystemTable, user32, SetTimer)                                                 \
  X(SystemTable, user32, KillTimer)                                                \
  X(SystemTable, user32, MessageBoxW)                                              \
  X(OptionalSystem, user32, GetDpiForWindow, UINT(WINAPI*)(HWND))                  \
  X(OptionalSystem, user32, GetDpiForSystem, UINT(WINAPI*)())                      \
  X(OptionalSystem, user32, GetSystemMetricsForDpi, int(WINAPI*)(int, UINT))       \
  X(OptionalSystem, user32, EnableNonClientDpiScaling, BOOL(WINAPI*)(HWND))        \
  X(OptionalSystem, user32, SystemParametersInfoW)

#define ZT_SHCORE_FUNCTIONS(X) \
  X(OptionalSystem, shcore, GetDpiForMonitor, HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*))

namespace zt::api::optional {

ZT_KERNEL32_FUNCTIONS(ZT_BOUND_OPTIONAL_ENTRY)
ZT_USER32_FUNCTIONS(ZT_BOUND_OPTIONAL_ENTRY)
ZT_SHCORE_FUNCTIONS(ZT_BOUND_OPTIONAL_ENTRY)

}  // namespace zt::api::optional
