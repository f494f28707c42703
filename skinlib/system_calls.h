// What the skin library asks of the system where it must give way to it: the system's own
// theming of frames (the user's high-contrast setting is base/high_contrast.h's, the program's
// answer too). Each call is an optional late-bound entry (base/bound.h), absent where the
// system lacks it, so that a test of the library's sources can give the answers Wine never
// gives (Wine has no high-contrast switch, and no visual style paints over a frame there).
#pragma once

#include <windows.h>

#include "base/bound.h"
#include "base/high_contrast.h"

// SetWindowTheme answers nothing where the system has no visual styles, DwmSetWindowAttribute
// nothing where there is no compositor.
#define ZT_UXTHEME_FUNCTIONS(X) X(OptionalSystem, uxtheme, SetWindowTheme, HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR))
#define ZT_DWMAPI_FUNCTIONS(X) \
  X(OptionalSystem, dwmapi, DwmSetWindowAttribute, HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD))

namespace zt::skinlib {

namespace sys {
ZT_UXTHEME_FUNCTIONS(ZT_BOUND_ENTRY)
ZT_DWMAPI_FUNCTIONS(ZT_BOUND_ENTRY)
}  // namespace sys

using zt::HighContrastOn;

}  // namespace zt::skinlib
