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

namespace zt::api {

template <typename Fn>
using Bound = BoundFunction<Fn>;

// kernel32
extern Bound<decltype(&::OpenFileMappingW)> OpenFileMappingW;
extern Bound<decltype(&::OpenFileMappingA)> OpenFileMappingA;
extern Bound<decltype(&::GetACP)> GetACP;
extern Bound<decltype(&::MapViewOfFile)> MapViewOfFile;
extern Bound<void(WINAPI*)(void*, const void*, SIZE_T)> RtlMoveMemory;
extern Bound<decltype(&::CloseHandle)> CloseHandle;
extern Bound<decltype(&::CreateToolhelp32Snapshot)> CreateToolhelp32Snapshot;
extern Bound<decltype(&::Process32First)> Process32First;
extern Bound<decltype(&::Process32Next)> Process32Next;
extern Bound<decltype(&::Module32First)> Module32First;
extern Bound<decltype(&::CreateThread)> CreateThread;
// Paths of the program's folder go through the wide forms: code page 936 cannot spell them all.
extern Bound<decltype(&::FindFirstFileW)> FindFirstFileW;
extern Bound<decltype(&::FindClose)> FindClose;
extern Bound<decltype(&::CreateFileW)> CreateFileW;
extern Bound<decltype(&::WriteFile)> WriteFile;
extern Bound<decltype(&::SetFileAttributesW)> SetFileAttributesW;
extern Bound<decltype(&::DeleteFileW)> DeleteFileW;

// user32
extern Bound<decltype(&::EnumWindows)> EnumWindows;
extern Bound<decltype(&::IsWindowVisible)> IsWindowVisible;
extern Bound<decltype(&::GetWindowTextA)> GetWindowTextA;
extern Bound<decltype(&::GetClassNameA)> GetClassNameA;
extern Bound<decltype(&::GetWindowThreadProcessId)> GetWindowThreadProcessId;
extern Bound<decltype(&::PostMessageA)> PostMessageA;
extern Bound<decltype(&::FindWindowA)> FindWindowA;
extern Bound<decltype(&::FindWindowExA)> FindWindowExA;
extern Bound<decltype(&::GetCursorPos)> GetCursorPos;
extern Bound<decltype(&::ClientToScreen)> ClientToScreen;
extern Bound<decltype(&::GetForegroundWindow)> GetForegroundWindow;
extern Bound<decltype(&::GetAsyncKeyState)> GetAsyncKeyState;
extern Bound<decltype(&::SetTimer)> SetTimer;
extern Bound<decltype(&::KillTimer)> KillTimer;
extern Bound<decltype(&::MessageBoxW)> MessageBoxW;
// High contrast, which Wine will not switch on: tests say it is.
extern Bound<decltype(&::SystemParametersInfoW)> SystemParametersInfoW;

}  // namespace zt::api
