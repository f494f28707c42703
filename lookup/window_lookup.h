// Picks a visible top-level window by its process's image name, its class and its title.
#pragma once

#include <windows.h>

#include <string_view>

namespace zt {

// FindWindowByProcess's two answers that are no window. Nothing asked: all three tests empty.
constexpr HWND kNothingAsked = nullptr;
// No window passes: all bits set. Not merely invalid: PostMessage takes it as HWND_TOPMOST, a
// broadcast to every top-level window, so nothing may be posted to it.
inline HWND NoMatchingWindow() { return reinterpret_cast<HWND>(static_cast<INT_PTR>(-1)); }

// The first visible top-level window, in enumeration order, that passes every test for a
// non-empty argument: process image name (A..Z case ignored), exact class name, title pattern
// (see TitleMatches); kNothingAsked or NoMatchingWindow() otherwise.
//
// The program asks by image name alone. The class and title tests are the lookup's whole
// contract all the same, kept and tested here: the lookup is the program's one way to find a
// target, and a target named another way must not need a second one.
HWND FindWindowByProcess(std::string_view processName = {}, std::string_view className = {},
                         std::string_view title = {});

}  // namespace zt
