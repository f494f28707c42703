// What the skin library asks of the system where it must give way to it: the user's
// high-contrast setting and the system's own theming of frames. Each is a replaceable entry,
// so that a test can give the answers Wine never gives (Wine has no high-contrast switch, and
// no visual style paints over a frame there).
#pragma once

#include <windows.h>

namespace zt::skinlib {

struct SystemCalls {
  // On while the user has asked every program for the system's colours (SPI_GETHIGHCONTRAST).
  bool (*highContrast)();
  // uxtheme's SetWindowTheme; answers E_NOTIMPL where the system has no visual styles.
  HRESULT(WINAPI* setWindowTheme)(HWND, LPCWSTR, LPCWSTR);
  // dwmapi's DwmSetWindowAttribute; answers E_NOTIMPL where there is no compositor.
  HRESULT(WINAPI* setWindowAttribute)(HWND, DWORD, LPCVOID, DWORD);
};

// The entries in force: the system's own unless a test has replaced them.
SystemCalls& System();

}  // namespace zt::skinlib
