// High contrast as the test says (Wine refuses SPI_SETHIGHCONTRAST), for the program's code and
// the skin library's sources linked into a test program alike: their one SystemParametersInfoW
// answers the setting from here and passes every other question to the system.
#pragma once

#include <windows.h>

#include "base/bound.h"
#include "base/high_contrast.h"

namespace zt::test {

class FakeHighContrast {
 public:
  explicit FakeHighContrast(bool on) { On() = on; }
  void Set(bool on) { On() = on; }

 private:
  static bool& On() {
    static bool on = false;
    return on;
  }
  static BOOL WINAPI Answer(UINT action, UINT size, void* value, UINT flags) {
    if (action != SPI_GETHIGHCONTRAST) return ::SystemParametersInfoW(action, size, value, flags);
    auto* hc = static_cast<HIGHCONTRASTW*>(value);
    if (!hc || size < sizeof *hc) return FALSE;
    hc->dwFlags = On() ? HCF_HIGHCONTRASTON | HCF_AVAILABLE : HCF_AVAILABLE;
    hc->lpszDefaultScheme = nullptr;
    return TRUE;
  }

  ScopedOverride<decltype(api::optional::SystemParametersInfoW)::Pointer> guard_{api::optional::SystemParametersInfoW, &Answer};
};

}  // namespace zt::test
