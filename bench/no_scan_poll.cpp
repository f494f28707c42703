// For the benchmark only: the program whose polling timer ticks but reads no key at all; the
// floor that the 10 ms timer itself sets for any scan. The choice is made as the process
// starts, before WinMain and so before the first hotkey starts the timer.
#include "hotkey/hotkey_poller.h"

namespace {

const zt::KeyReadSet* NoKeys(const std::vector<zt::HotkeyRecord>&) { return nullptr; }

[[maybe_unused]] const bool g_chosen = (zt::ChooseHotkeyScanKeys(&NoKeys), true);

}  // namespace
