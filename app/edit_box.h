// EditBox: the standard EDIT control in whole-number input mode. What it holds, typed or
// pasted, is read with WindowTextCp936 (full-width digits stay two-byte characters, for the
// text-to-integer rule). Ctrl+A selects all it holds.
#pragma once

#include <windows.h>

namespace zt::app {

HWND CreateEditBox(HWND parent, int id, int x, int y, int w, int h, const char* text, bool tabStop);

}  // namespace zt::app
