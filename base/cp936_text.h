// Code page 936 text rules shared by several operations. No windows.h here.
#pragma once

#include <string>
#include <string_view>

namespace zt {

inline bool IsLeadByte(unsigned char c) { return c >= 0x80; }

// Adds 32 to each byte 'A'..'Z'; a byte of 0x80 or above starts a two-byte character whose
// second byte is left as it is.
std::string LowerAsciiCp936(std::string_view text);

}  // namespace zt
