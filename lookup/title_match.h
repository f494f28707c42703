// Text rules of the window lookup, in code page 936. No windows.h here.
#pragma once

#include <string_view>

namespace zt {

// Whether pattern occurs in text at a character start: the second byte of a two-byte
// character is never tried as the start of a match. Letter case matters.
bool ContainsAtCharStart(std::string_view text, std::string_view pattern);

// The title is searched with an apostrophe before and after it, so a pattern that starts
// with one anchors at the title's beginning, one that ends with one at its end.
bool TitleMatches(std::string_view title, std::string_view pattern);

// Image names compare with 'A'..'Z' folded to lower case, two-byte characters left alone.
bool SameImageName(std::string_view a, std::string_view b);

}  // namespace zt
