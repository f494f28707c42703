// For the benchmark only: the program whose scans read all 255 keys, whatever the table holds;
// every decision stays the same. The choice is made as the process starts, before WinMain and
// so before the first hotkey starts the timer.
#include "hotkey/hotkey_poller.h"

namespace {

const zt::KeyReadSet* AllKeys(const std::vector<zt::HotkeyRecord>&) {
  static const zt::KeyReadSet kAllKeys = zt::KeyReadSet::AllKeys();
  return &kAllKeys;
}

[[maybe_unused]] const bool g_chosen = (zt::ChooseHotkeyScanKeys(&AllKeys), true);

}  // namespace
