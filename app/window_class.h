// The program's own window classes: the main window, the two label kinds and the timer.
#pragma once

#include <windows.h>

namespace zt::app {

// Registers a wide class with the arrow cursor unless the module has it already (tests load
// the main window more than once in a process). False when it cannot be had.
bool RegisterClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr);

}  // namespace zt::app
