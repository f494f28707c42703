// The rule that tells a launch from a ".tmp" file, and the name of the mapping it notifies.
// No windows.h here.
#pragma once

#include <string>
#include <string_view>

namespace zt::app {

// Compares the last 4 bytes (the whole name when shorter), lower-cased by the code page 936
// rule, with ".tmp".
bool HasTempSuffix(std::string_view fileName);

// "Vornix-K" in full-width forms: each character c becomes 0xA3, c + 0x80.
std::string TempLaunchMappingName();

}  // namespace zt::app
