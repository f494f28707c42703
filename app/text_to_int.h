// The run length typed into the edit box, as a number. No windows.h here.
#pragma once

#include <cstdint>
#include <string_view>

namespace zt::app {

// Code page 936 text to a 32-bit integer: full-width forms count as their ASCII forms,
// leading white space and one sign are taken, then digits up to the first non-digit; an
// overflow wraps. No leading digits gives 0.
std::int32_t TextToInt(std::string_view text);

}  // namespace zt::app
