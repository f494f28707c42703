// The whole-number input mode of the edit box. No windows.h here.
#pragma once

namespace zt::app {

// Whether a typed character code reaches the edit box. Control characters (below 32) always
// pass; of the rest only the digits and the minus sign do, wherever and however often.
constexpr bool PassesWholeNumberFilter(unsigned code) {
  return code < 32 || (code >= '0' && code <= '9') || code == '-';
}

}  // namespace zt::app
