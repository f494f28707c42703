#include "skinlib/system_calls.h"

namespace zt::skinlib {

namespace sys {
ZT_SKINLIB_SYSTEM_FUNCTIONS(ZT_BOUND_DEFINE, ZT_BOUND_DEFINE_TYPED)
}  // namespace sys

bool HighContrastOn() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  return sys::SystemParametersInfoW.CallOr(FALSE, SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
         (hc.dwFlags & HCF_HIGHCONTRASTON);
}

}  // namespace zt::skinlib
