// The font of the main window and every control, and the main window's figures at the display
// scale; the scale itself, the same answer the skin library paints with, comes from base/dpi.h.
#pragma once

#include <windows.h>

#include "base/dpi.h"
#include "base/handles.h"

namespace zt::app {

// The stock DEFAULT_GUI_FONT wherever it shows all of the program's texts, as on a Chinese
// system; elsewhere a font of its size with a face that does, made here and owned.
class GuiFont {
 public:
  GuiFont();
  HFONT get() const { return made_ ? made_.get() : stock_; }

 private:
  HFONT stock_;  // nobody's to delete
  Font made_;    // empty where the stock font serves
};

RECT ScaleRectToDpi(int x, int y, int width, int height, int dpi);

// The program's GUI font (see GuiFont) at one DPI: that font itself where its own DPI, the
// system's, is that DPI, else a copy of its LOGFONT scaled to it, owned and deleted with this
// object. The base font must outlive it.
class GuiFontAtDpi {
 public:
  GuiFontAtDpi(HFONT base, int dpi);

  HFONT get() const { return scaled_ ? scaled_.get() : base_; }
  bool owned() const { return static_cast<bool>(scaled_); }

 private:
  HFONT base_;
  Font scaled_;  // empty where the base font serves as it is
};

}  // namespace zt::app
