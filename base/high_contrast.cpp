/*
 * Asks Windows for the high-contrast flags through the late-bound entry; a query that fails reads
 * as off.
 */
#include "base/high_contrast.h"

namespace zt {

namespace contrast {
ZT_HIGH_CONTRAST_FUNCTIONS(ZT_BOUND_DEFINE, ZT_BOUND_DEFINE_TYPED)
}  // namespace contrast

bool HighContrastOn() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  return contrast::SystemParametersInfoW.CallOr(FALSE, SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
         (hc.dwFlags & HCF_HIGHCONTRASTON);
}

}  // namespace zt
