// The user's high-contrast setting: one answer for the program's own controls and for the skin
// library, asked of the system each time the look may have changed. The query is an optional
// entry (api::optional::SystemParametersInfoW), so that a test can give the answer Wine never
// gives (it refuses SPI_SETHIGHCONTRAST). Windows announces a switch with WM_SETTINGCHANGE SPI_SETHIGHCONTRAST
// and WM_SYSCOLORCHANGE.
#pragma once

#include <windows.h>

#include "base/system_functions.h"

namespace zt {

// On while the user has asked every program for the system's colours (SPI_GETHIGHCONTRAST).
bool HighContrastOn();

}  // namespace zt
