// The Windows system libraries, from the system folder only: never from the program's folder
// or PATH, where a planted copy could lie.
#pragma once

#include <windows.h>

namespace zt {

// The system library of that name, loaded from the system folder and kept for the life of
// the process; null where the system has no such library.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace zt
