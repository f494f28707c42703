// The main window's large and small icon: loaded from the program's icon group at the sizes
// the system asks for, owned here, and destroyed when the window goes.
#pragma once

#include <windows.h>

namespace zt::app {

// Loads both icons at the sizes the caption and the task bar show at this DPI and gives them to
// the window; icons set by an earlier call are destroyed.
void SetWindowIcons(HWND window, HINSTANCE instance, int dpi);

// Destroys the icons; the window is going and will not draw them again.
void DestroyWindowIcons();

}  // namespace zt::app
