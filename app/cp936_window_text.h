// Window texts at the edge to Windows: the program holds them as code page 936 bytes, its
// windows (created with the wide API) hold them as UTF-16.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zt::app {

std::wstring WindowTextWide(HWND w);
// Whatever the window holds, typed or pasted, as code page 936 bytes.
std::string WindowTextCp936(HWND w);
void SetWindowTextCp936(HWND w, std::string_view text);

}  // namespace zt::app
