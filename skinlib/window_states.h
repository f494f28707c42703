// The skin's state of every window it has subclassed, kept in the library's own memory and
// found by window handle. Nothing stored in a window (properties, user data, extra bytes) is
// followed to reach it: another process can write any of those.
// Touched only on the thread that attached the skin (attach.cpp), as every window it
// subclasses belongs to that thread.
#pragma once

#include <windows.h>

#include <memory>

namespace zt::skinlib {

struct WindowState;

// Null for a window the skin made no state for.
WindowState* StateOf(HWND w);
// Takes the state over for the window; false when there is no room (the window stays plain).
bool KeepState(HWND w, std::unique_ptr<WindowState> s);
// Hands the window's state back and forgets the window; null when it had none.
std::unique_ptr<WindowState> TakeStateBack(HWND w);

}  // namespace zt::skinlib
