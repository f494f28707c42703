// Mouse clicks posted straight into a window's message queue: the pointer does not move and
// the window needs neither focus nor to be in front.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace zt {

// The window PostBackgroundClick takes as the desktop's icon view (SysListView32 under Progman).
constexpr HWND kDesktopIconView = nullptr;

// An omitted x or y is the pointer's position relative to the window's client area. Button
// type and click kind as in ClickMessages.
void PostBackgroundClick(HWND window = kDesktopIconView, std::optional<std::int32_t> x = {},
                         std::optional<std::int32_t> y = {}, std::int32_t buttonType = 0,
                         std::int32_t clickKind = 0);

// The pointer relative to the window's client area (to the screen for window 0).
POINT GetCursorPosInWindow(HWND window);

// The screen point where the window's client area begins; window 0 means the foreground window.
POINT GetClientOriginOnScreen(HWND window);

}  // namespace zt
