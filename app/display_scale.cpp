#include "app/display_scale.h"

#include "app/gui_font.h"

namespace zt::app {

RECT ScaleRectToDpi(int x, int y, int width, int height, int dpi) {
  int left = ScaleToDpi(x, dpi), top = ScaleToDpi(y, dpi);
  return RECT{left, top, left + ScaleToDpi(width, dpi), top + ScaleToDpi(height, dpi)};
}

GuiFontAtDpi::GuiFontAtDpi(int dpi) {
  int system = SystemDpi();
  if (dpi == system) return;
  LOGFONTW lf{};  // wide: the face need not be spelt in the ANSI code page
  if (!GetObjectW(GuiFont(), sizeof lf, &lf)) return;
  lf.lfHeight = MulDiv(lf.lfHeight, dpi, system);
  lf.lfWidth = MulDiv(lf.lfWidth, dpi, system);
  // A font that cannot be made leaves the stock one: too small beats nothing.
  scaled_.reset(CreateFontIndirectW(&lf));
}

HFONT GuiFontAtDpi::get() const { return scaled_ ? scaled_.get() : GuiFont(); }

}  // namespace zt::app
