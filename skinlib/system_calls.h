// What the skin library asks of the system where it must give way to it: the system's own
// theming of frames (the user's high-contrast setting is base/high_contrast.h's, the program's
// answer too). Each call is an entry of the
// one late-bound kind (base/bound.h), absent where the system lacks it, so that a test of the
// library's sources can give the answers Wine never gives (Wine has no high-contrast switch,
// and no visual style paints over a frame there).
#pragma once

#include <windows.h>

#include "base/bound.h"
#include "base/high_contrast.h"

// SetWindowTheme answers nothing where the system has no visual styles, DwmSetWindowAttribute
// nothing where there is no compositor.
#define ZT_SKINLIB_SYSTEM_FUNCTIONS(E, T)                                      \
  T(uxtheme, SetWindowTheme, HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR))         \
  T(dwmapi, DwmSetWindowAttribute, HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD))

namespace zt::skinlib {

namespace sys {
using Binding = OptionalSystem;
ZT_SKINLIB_SYSTEM_FUNCTIONS(ZT_BOUND_DECLARE, ZT_BOUND_DECLARE_TYPED)
}  // namespace sys

using zt::HighContrastOn;

}  // namespace zt::skinlib
