// The program's texts are code page 936 bytes; the wide API at the edge to Windows takes
// UTF-16. Converting with code page 936 named outright, never the system's code page, makes
// the window read right whatever language a Windows uses for non-Unicode programs.
// No windows.h here.
#pragma once

#include <string>
#include <string_view>

namespace zt {

std::wstring Cp936ToWide(std::string_view text);
// A character that code page 936 cannot spell becomes '?'.
std::string WideToCp936(std::wstring_view text);

}  // namespace zt
