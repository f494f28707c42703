// The main window's large and small icon: loaded from the program's icon group at the sizes
// the system asks for, owned by the window's state, and destroyed with it.
#pragma once

#include <windows.h>

#include "base/handles.h"

namespace zt::app {

class WindowIcons {
 public:
  // Loads both icons at the sizes the caption and the task bar show at this DPI and gives them
  // to the window; the icons it held before are destroyed once it holds the new ones.
  void Set(HWND window, HINSTANCE instance, int dpi);

 private:
  // Loaded without LR_SHARED, so they are the program's own to destroy.
  Icon large_, small_;
};

}  // namespace zt::app
