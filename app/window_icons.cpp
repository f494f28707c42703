#include "app/window_icons.h"

#include <utility>

#include "app/display_scale.h"
#include "base/handles.h"

namespace zt::app {
namespace {

// Loaded without LR_SHARED, so they are the program's own to destroy.
struct Icons {
  Icon large;
  Icon little;
};
Icons g_icons;

Icon LoadIconOfSize(HINSTANCE instance, int cx, int cy) {
  return Icon(static_cast<HICON>(LoadImageA(instance, "DEFAULT_ICON", IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR)));
}

}  // namespace

void SetWindowIcons(HWND window, HINSTANCE instance, int dpi) {
  Icons fresh{LoadIconOfSize(instance, SystemMetricForDpi(SM_CXICON, dpi), SystemMetricForDpi(SM_CYICON, dpi)),
              LoadIconOfSize(instance, SystemMetricForDpi(SM_CXSMICON, dpi), SystemMetricForDpi(SM_CYSMICON, dpi))};
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(fresh.large.get()));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(fresh.little.get()));
  // The old ones go only once the window holds the new ones.
  std::swap(g_icons, fresh);
}

void DestroyWindowIcons() { g_icons = {}; }

}  // namespace zt::app
