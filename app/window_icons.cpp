#include "app/window_icons.h"

#include <utility>

namespace zt::app {
namespace {

// Loaded without LR_SHARED, so they are the program's own to destroy.
struct Icons {
  HICON large = nullptr;
  HICON little = nullptr;
};
Icons g_icons;

HICON LoadIconOfSize(HINSTANCE instance, int cx, int cy) {
  return static_cast<HICON>(LoadImageA(instance, "DEFAULT_ICON", IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
}

void Destroy(const Icons& icons) {
  for (HICON icon : {icons.large, icons.little}) {
    if (icon) DestroyIcon(icon);
  }
}

}  // namespace

void SetWindowIcons(HWND window, HINSTANCE instance) {
  const Icons old = std::exchange(g_icons, {});
  g_icons.large = LoadIconOfSize(instance, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  g_icons.little = LoadIconOfSize(instance, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_icons.large));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_icons.little));
  Destroy(old);  // only once the window holds the new ones
}

void DestroyWindowIcons() { Destroy(std::exchange(g_icons, {})); }

}  // namespace zt::app
