/*
 * Loads one icon at two sizes, hands both handles to the window, then keeps them as members.
 */
#include "app/window_icons.h"

#include <utility>

#include "app/gui_font.h"

namespace zt::app {
namespace {

Icon LoadIconOfSize(HINSTANCE instance, int cx, int cy) {
  return Icon(static_cast<HICON>(LoadImageA(instance, "DEFAULT_ICON", IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR)));
}

}  // namespace

void WindowIcons::Set(HWND window, HINSTANCE instance, int dpi) {
  Icon large = LoadIconOfSize(instance, SystemMetricForDpi(SM_CXICON, dpi), SystemMetricForDpi(SM_CYICON, dpi));
  Icon little = LoadIconOfSize(instance, SystemMetricForDpi(SM_CXSMICON, dpi), SystemMetricForDpi(SM_CYSMICON, dpi));
  // A failed load sends a null handle, which leaves the window without an icon of that kind.
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.get()));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little.get()));
  // Last, since the assignment destroys the icon the window used until the messages above.
  large_ = std::move(large);
  small_ = std::move(little);
}

}  // namespace zt::app
