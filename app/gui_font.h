// The font of the main window and every control.
#pragma once

#include <windows.h>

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

}  // namespace zt::app
