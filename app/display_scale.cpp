#include "app/display_scale.h"


namespace zt::app {

RECT ScaleRectToDpi(int x, int y, int width, int height, int dpi) {
  int left = ScaleToDpi(x, dpi), top = ScaleToDpi(y, dpi);
  return RECT{left, top, left + ScaleToDpi(width, dpi), top + ScaleToDpi(height, dpi)};
}

GuiFontAtDpi::GuiFontAtDpi(HFONT base, int dpi) : base_(base) {
  int system = SystemDpi();
  if (dpi == system) return;
  LOGFONTW lf{};  // wide: the face need not be spelt in the ANSI code page
  if (!GetObjectW(base, sizeof lf, &lf)) return;
  lf.lfHeight = MulDiv(lf.lfHeight, dpi, system);
  lf.lfWidth = MulDiv(lf.lfWidth, dpi, system);
  // A font that cannot be made leaves the stock one: too small beats nothing.
  scaled_.reset(CreateFontIndirectW(&lf));
}

}  // namespace zt::app
