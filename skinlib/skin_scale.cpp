#include "skinlib/skin_scale.h"

#include <cstring>

#include "skinlib/gdi.h"

namespace zt::skinlib {
namespace {

// Keyed by the base font's description, not its handle: a handle can be reused once the
// theme that made it is gone. The owner thread's, as every table of the library (attach.cpp).
struct CachedFont {
  LOGFONTW base;
  int dpi;
  HFONT font;
};
CachedFont g_fonts[8];
int g_fontCount;

}  // namespace

HFONT FontAtDpi(HFONT font, int baseDpi, int dpi) {
  if (!font || dpi == baseDpi) return font;
  LOGFONTW base{};  // wide, as the face name need not survive the ANSI code page
  if (!GetObjectW(font, sizeof base, &base)) return font;
  for (int i = 0; i < g_fontCount; ++i)
    if (g_fonts[i].dpi == dpi && !std::memcmp(&g_fonts[i].base, &base, sizeof base)) return g_fonts[i].font;
  // Full: windows may hold every font given out, so none is let go; this one stays unscaled.
  if (g_fontCount == static_cast<int>(sizeof g_fonts / sizeof g_fonts[0])) return font;
  Font scaled = ScaledFont(font, baseDpi, dpi);
  if (!scaled) return font;
  g_fonts[g_fontCount++] = {base, dpi, scaled.get()};
  return scaled.release();
}

}  // namespace zt::skinlib
