// EditBox: the standard EDIT control in whole-number input mode.
#pragma once

#include <windows.h>

#include <string>

namespace zt::app {

HWND CreateEditBox(HWND parent, int id, int x, int y, int w, int h, const char* text, bool tabStop);
// Whatever the user has typed or pasted, as code page 936 bytes (full-width digits stay
// two-byte characters, for the text-to-integer rule).
std::string EditBoxText(HWND edit);

}  // namespace zt::app
