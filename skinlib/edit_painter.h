// Edit boxes: a flat one-pixel border in the skin's colour, another while the box has focus.
#pragma once

#include <windows.h>

#include "skinlib/subclass.h"

namespace zt::skinlib {

LRESULT EditMessage(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace zt::skinlib
