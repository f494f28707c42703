// The table of functions that the program's own operations call by name (the skin library's
// export is bound beside its caller, in skin/skin_attach.h). Call them as
// zt::api::PostMessageA(...); tests replace one with zt::ScopedOverride.
//
// The rule: every call whose effect a test must observe or provoke goes through this table, so
// that the test asserts the call itself (what was posted, which timer was set, which box was
// shown) rather than waiting on the clock or reaching into another thread's windows. Calls no
// test needs to see (painting, layout, the window's own plumbing) stay direct.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include "runtime/bound.h"

// winnt.h maps this name to memmove; here it names the kernel32 export.
#undef RtlMoveMemory

// Paths of the program's folder go through the wide forms: code page 936 cannot spell them all.
// LoadLibraryExW loads the program's own library (runtime/bound.cpp), so that a test can
// provoke what a virus scanner does to a fresh file.
#define ZT_API_KERNEL32(E, T)                                        \
  E(kernel32, OpenFileMappingW)                                      \
  E(kernel32, OpenFileMappingA)                                      \
  E(kernel32, GetACP)                                                \
  E(kernel32, MapViewOfFile)                                         \
  T(kernel32, RtlMoveMemory, void(WINAPI*)(void*, const void*, SIZE_T)) \
  E(kernel32, CloseHandle)                                           \
  E(kernel32, CreateToolhelp32Snapshot)                              \
  E(kernel32, Process32First)                                        \
  E(kernel32, Process32Next)                                         \
  E(kernel32, Module32First)                                         \
  E(kernel32, CreateThread)                                          \
  E(kernel32, FindFirstFileW)                                        \
  E(kernel32, FindClose)                                             \
  E(kernel32, CreateFileW)                                           \
  E(kernel32, WriteFile)                                             \
  E(kernel32, SetFileAttributesW)                                    \
  E(kernel32, DeleteFileW)                                           \
  E(kernel32, LoadLibraryExW)

#define ZT_API_USER32(E, T)           \
  E(user32, EnumWindows)              \
  E(user32, IsWindowVisible)          \
  E(user32, GetWindowTextA)           \
  E(user32, GetClassNameA)            \
  E(user32, GetWindowThreadProcessId) \
  E(user32, PostMessageA)             \
  E(user32, FindWindowA)              \
  E(user32, FindWindowExA)            \
  E(user32, GetCursorPos)             \
  E(user32, ClientToScreen)           \
  E(user32, GetForegroundWindow)      \
  E(user32, GetAsyncKeyState)         \
  E(user32, SetTimer)                 \
  E(user32, KillTimer)                \
  E(user32, MessageBoxW)

// What older systems lack: absent there, never an error. Both come with the search-folder
// flags (Windows 8 on, Windows 7 with its loader update); AddDllDirectory's presence is how
// the loader's documentation tells that the flags are known.
#define ZT_API_KERNEL32_OPTIONAL(E, T)                         \
  T(kernel32, AddDllDirectory, void*(WINAPI*)(PCWSTR))         \
  T(kernel32, SetDefaultDllDirectories, BOOL(WINAPI*)(DWORD))

namespace zt::api {

using Binding = SystemTable;
ZT_API_KERNEL32(ZT_BOUND_DECLARE, ZT_BOUND_DECLARE_TYPED)
ZT_API_USER32(ZT_BOUND_DECLARE, ZT_BOUND_DECLARE_TYPED)

namespace optional {
using Binding = OptionalSystem;
ZT_API_KERNEL32_OPTIONAL(ZT_BOUND_DECLARE, ZT_BOUND_DECLARE_TYPED)
}  // namespace optional

}  // namespace zt::api
