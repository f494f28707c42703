// Label and TransLabel: self-painting static texts. Both ask the parent for their colours with
// WM_CTLCOLORSTATIC, so whoever answers it (the main window, or a skin) decides the look.
#pragma once

#include <windows.h>

#include <string>

namespace zt::app {

// DrawText flags both kinds use: one line, left, vertically centred, '&' shown as itself.
constexpr UINT kLabelTextFlags = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

bool RegisterLabelClasses(HINSTANCE instance);
HWND CreateLabel(HWND parent, int id, int x, int y, int w, int h, const char* text);
HWND CreateTransLabel(HWND parent, int id, int x, int y, int w, int h, const char* text);

// Replaces the text; the next paint shows it.
void SetLabelCaption(HWND label, const std::string& text);

}  // namespace zt::app
