/*
 * Defines the objects through which the program calls Windows functions by name. Each ties a call
 * signature to a DLL and an export name given as text, with the system as the library's origin;
 * the kernel32 entries come first, then the user32 ones. The compiler checks no text against its
 * signature, so an entry's type, object name and export text must be changed together.
 */
#include "runtime/api.h"

namespace zt::api {

// The leading :: takes the type from the Windows header's function, not from the object of the
// same name in this namespace.
Bound<decltype(&::OpenFileMappingW)> OpenFileMappingW{"kernel32.dll", "OpenFileMappingW", LibraryOrigin::System};
Bound<decltype(&::OpenFileMappingA)> OpenFileMappingA{"kernel32.dll", "OpenFileMappingA", LibraryOrigin::System};
Bound<decltype(&::GetACP)> GetACP{"kernel32.dll", "GetACP", LibraryOrigin::System};
Bound<decltype(&::MapViewOfFile)> MapViewOfFile{"kernel32.dll", "MapViewOfFile", LibraryOrigin::System};
// The type is written by hand and checked against nothing; WINAPI must stay, as on 32-bit x86 it
// decides who pops the arguments.
Bound<void(WINAPI*)(void*, const void*, SIZE_T)> RtlMoveMemory{"kernel32.dll", "RtlMoveMemory", LibraryOrigin::System};
Bound<decltype(&::CloseHandle)> CloseHandle{"kernel32.dll", "CloseHandle", LibraryOrigin::System};
Bound<decltype(&::CreateToolhelp32Snapshot)> CreateToolhelp32Snapshot{"kernel32.dll", "CreateToolhelp32Snapshot", LibraryOrigin::System};
// Under UNICODE tlhelp32.h renames this to Process32FirstW while the text keeps the ANSI export,
// so the two agree only with UNICODE undefined.
Bound<decltype(&::Process32First)> Process32First{"kernel32.dll", "Process32First", LibraryOrigin::System};
Bound<decltype(&::Process32Next)> Process32Next{"kernel32.dll", "Process32Next", LibraryOrigin::System};
Bound<decltype(&::Module32First)> Module32First{"kernel32.dll", "Module32First", LibraryOrigin::System};
Bound<decltype(&::CreateThread)> CreateThread{"kernel32.dll", "CreateThread", LibraryOrigin::System};
// Its handle is closed by FindClose, not CloseHandle, and failure is INVALID_HANDLE_VALUE, not
// null.
Bound<decltype(&::FindFirstFileW)> FindFirstFileW{"kernel32.dll", "FindFirstFileW", LibraryOrigin::System};
Bound<decltype(&::FindClose)> FindClose{"kernel32.dll", "FindClose", LibraryOrigin::System};
Bound<decltype(&::CreateFileW)> CreateFileW{"kernel32.dll", "CreateFileW", LibraryOrigin::System};
Bound<decltype(&::WriteFile)> WriteFile{"kernel32.dll", "WriteFile", LibraryOrigin::System};
Bound<decltype(&::SetFileAttributesW)> SetFileAttributesW{"kernel32.dll", "SetFileAttributesW", LibraryOrigin::System};
Bound<decltype(&::DeleteFileW)> DeleteFileW{"kernel32.dll", "DeleteFileW", LibraryOrigin::System};
Bound<decltype(&::EnumWindows)> EnumWindows{"user32.dll", "EnumWindows", LibraryOrigin::System};
Bound<decltype(&::IsWindowVisible)> IsWindowVisible{"user32.dll", "IsWindowVisible", LibraryOrigin::System};
Bound<decltype(&::GetWindowTextA)> GetWindowTextA{"user32.dll", "GetWindowTextA", LibraryOrigin::System};
Bound<decltype(&::GetClassNameA)> GetClassNameA{"user32.dll", "GetClassNameA", LibraryOrigin::System};
Bound<decltype(&::GetWindowThreadProcessId)> GetWindowThreadProcessId{"user32.dll", "GetWindowThreadProcessId", LibraryOrigin::System};
Bound<decltype(&::PostMessageA)> PostMessageA{"user32.dll", "PostMessageA", LibraryOrigin::System};
Bound<decltype(&::FindWindowA)> FindWindowA{"user32.dll", "FindWindowA", LibraryOrigin::System};
Bound<decltype(&::FindWindowExA)> FindWindowExA{"user32.dll", "FindWindowExA", LibraryOrigin::System};
Bound<decltype(&::GetCursorPos)> GetCursorPos{"user32.dll", "GetCursorPos", LibraryOrigin::System};
Bound<decltype(&::ClientToScreen)> ClientToScreen{"user32.dll", "ClientToScreen", LibraryOrigin::System};
Bound<decltype(&::GetForegroundWindow)> GetForegroundWindow{"user32.dll", "GetForegroundWindow", LibraryOrigin::System};
Bound<decltype(&::GetAsyncKeyState)> GetAsyncKeyState{"user32.dll", "GetAsyncKeyState", LibraryOrigin::System};
// With a null window the timer gets a new id, and KillTimer needs that returned value.
Bound<decltype(&::SetTimer)> SetTimer{"user32.dll", "SetTimer", LibraryOrigin::System};
Bound<decltype(&::KillTimer)> KillTimer{"user32.dll", "KillTimer", LibraryOrigin::System};
Bound<decltype(&::MessageBoxW)> MessageBoxW{"user32.dll", "MessageBoxW", LibraryOrigin::System};
Bound<decltype(&::SystemParametersInfoW)> SystemParametersInfoW{"user32.dll", "SystemParametersInfoW", LibraryOrigin::System};

}  // namespace zt::api
