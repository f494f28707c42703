#include "app/window_icons.h"

#include <utility>

#include "runtime/handles.h"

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

void SetWindowIcons(HWND window, HINSTANCE instance) {
  Icons fresh{LoadIconOfSize(instance, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)),
              LoadIconOfSize(instance, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON))};
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(fresh.large.get()));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(fresh.little.get()));
  // The old ones go only once the window holds the new ones.
  std::swap(g_icons, fresh);
}

void DestroyWindowIcons() { g_icons = {}; }

}  // namespace zt::app
