#include "skinlib/dpi.h"

#include <cstring>

#include "skinlib/gdi.h"

namespace zt::skinlib {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

GetDpiForWindowFn DpiForWindow() {
  static bool looked;
  static GetDpiForWindowFn fn;
  if (!looked) {
    looked = true;
    // user32 is loaded already (the library links it); nothing is loaded from a path here.
    if (HMODULE user = GetModuleHandleA("user32.dll"))
      fn = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
  }
  return fn;
}

int ScreenDpi() {
  WindowDc screen(nullptr, false);
  return screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
}

// Keyed by the base font's description, not its handle: a handle can be reused once the
// theme that made it is gone.
struct ScaledFont {
  LOGFONTW base;
  int dpi;
  HFONT font;
};
ScaledFont g_fonts[8];
int g_fontCount;

}  // namespace

int DpiOf(HWND w, HDC dc) {
  if (GetDpiForWindowFn fn = DpiForWindow()) {
    if (UINT dpi = fn(w)) return static_cast<int>(dpi);
  }
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dpi <= 0) dpi = ScreenDpi();
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int SystemDpi() {
  // Fixed for the life of a process: the system changes it only for new sign-ins.
  static int dpi;
  if (dpi <= 0) dpi = ScreenDpi();
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

HFONT FontAtDpi(HFONT font, int baseDpi, int dpi) {
  if (!font || dpi == baseDpi) return font;
  // Wide: a face name need not survive the ANSI code page (a Chinese face on another system).
  LOGFONTW base{};
  if (!GetObjectW(font, sizeof base, &base)) return font;
  for (int i = 0; i < g_fontCount; ++i)
    if (g_fonts[i].dpi == dpi && !std::memcmp(&g_fonts[i].base, &base, sizeof base)) return g_fonts[i].font;
  // Full: windows may hold every font given out, so none is let go; this one stays unscaled.
  if (g_fontCount == static_cast<int>(sizeof g_fonts / sizeof g_fonts[0])) return font;
  LOGFONTW lf = base;
  lf.lfHeight = MulDiv(lf.lfHeight, dpi, baseDpi);
  lf.lfWidth = MulDiv(lf.lfWidth, dpi, baseDpi);
  HFONT scaled = CreateFontIndirectW(&lf);
  if (!scaled) return font;
  g_fonts[g_fontCount++] = {base, dpi, scaled};
  return scaled;
}

}  // namespace zt::skinlib
