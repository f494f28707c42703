// For the benchmark only: the polling timer ticks but reads no key at all; the floor that the
// 10 ms timer itself sets for any scan.
#include "hotkey/hotkey_poller.h"

namespace zt {

void PollHotkeys() {}

}  // namespace zt
