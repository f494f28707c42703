// Changes of the system's look (colours, theme, metrics, high contrast) come in bursts, sent
// by the system one after another, and another process can post them by the thousand: a
// window starts a short timer of its own at the first change and follows when it fires, which
// is only once the queue is empty and the time has passed, so that a flood costs a re-measure
// and a repaint now and then and the clicks' timers do not wait behind it.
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

// How long a window waits after the first change of a burst before it follows.
constexpr UINT kLookSettleMs = 50;

}  // namespace zt
