// Push buttons: drawn by the skin in every state (normal, hot, pressed, focused, disabled)
// while the stock BUTTON keeps its behaviour: clicks, keyboard, notifications.
#pragma once

#include <windows.h>

#include "skinlib/subclass.h"

namespace zt::skinlib {

LRESULT ButtonMessage(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace zt::skinlib
