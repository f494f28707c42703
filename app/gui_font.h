// The font of the main window and every control.
#pragma once

#include <windows.h>

namespace zt::app {

// The stock DEFAULT_GUI_FONT wherever it shows all of the program's texts, as on a Chinese
// system; elsewhere a font of its size with a face that does, made once and kept.
HFONT GuiFont();

}  // namespace zt::app
