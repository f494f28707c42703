// Changes of the system's look (colours, theme, metrics, high contrast) come in bursts, and
// another process can post them by the thousand: a window notes them and follows once the
// queue holds none, so that a flood costs one re-measure and no timer waits behind it.
#pragma once

#include <windows.h>

namespace zt {

// Whether the message tells of a change a window's look follows. A setting change is judged
// by its wParam alone: a posted one's lParam points into the sender's memory, if anywhere, and
// the named sections ("Environment", "intl", policies) and the wallpaper concern no window.
inline bool IsLookChange(UINT msg, WPARAM wp) {
  switch (msg) {
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
      return true;
    case WM_SETTINGCHANGE:
      switch (wp) {
        case SPI_SETNONCLIENTMETRICS:
        case SPI_SETICONTITLELOGFONT:
        case SPI_SETICONMETRICS:
        case SPI_SETHIGHCONTRAST:
        case SPI_SETFLATMENU:
          return true;
      }
      return false;
  }
  return false;
}

// Whether more look changes wait in the window's queue (posted ones; sent ones come through
// at once anyway).
inline bool LookChangeQueued(HWND w) {
  MSG m;
  return PeekMessageW(&m, w, WM_SYSCOLORCHANGE, WM_SETTINGCHANGE, PM_NOREMOVE | PM_NOYIELD | PM_QS_POSTMESSAGE) ||
         PeekMessageW(&m, w, WM_THEMECHANGED, WM_THEMECHANGED, PM_NOREMOVE | PM_NOYIELD | PM_QS_POSTMESSAGE);
}

}  // namespace zt
