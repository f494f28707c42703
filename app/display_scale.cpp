#include "app/display_scale.h"


namespace zt::app {

RECT ScaleRectToDpi(int x, int y, int width, int height, int dpi) {
  int left = ScaleToDpi(x, dpi), top = ScaleToDpi(y, dpi);
  return RECT{left, top, left + ScaleToDpi(width, dpi), top + ScaleToDpi(height, dpi)};
}

GuiFontAtDpi::GuiFontAtDpi(HFONT base, int dpi) : base_(base) {
  // A font that cannot be made leaves the stock one: too small beats nothing.
  scaled_ = ScaledFont(base, SystemDpi(), dpi);
}

}  // namespace zt::app
