// Picks a visible top-level window by its process's image name, its class and its title.
#pragma once

#include <windows.h>

#include <string_view>

namespace zt {

// The handle that FindWindowByProcess gives when no window passes: all bits set.
inline HWND NoMatchingWindow() { return reinterpret_cast<HWND>(static_cast<INT_PTR>(-1)); }

// The first visible top-level window, in enumeration order, that passes every test for a
// non-empty argument: process image name (A..Z case ignored), exact class name, title pattern
// (see TitleMatches). nullptr when all three are empty, NoMatchingWindow() when none passes.
HWND FindWindowByProcess(std::string_view processName = {}, std::string_view className = {},
                         std::string_view title = {});

}  // namespace zt
