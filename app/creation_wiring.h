// The program's main window with its events wired in: the click run on 按钮1, 时钟1 and 时钟2,
// and, once the controls exist, the target lookup, the hotkeys and the built-in skin.
#pragma once

#include <windows.h>

namespace zt::app {

// LoadMainWindow with the program's events: the window, or null when it could not be created.
HWND LoadWiredMainWindow();

}  // namespace zt::app
