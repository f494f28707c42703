// For the benchmark only: every scan reads all 255 keys, whatever the table holds. Linked in
// place of the hotkey library's own PollHotkeys; every decision stays the same.
#include "hotkey/hotkey_poller.h"

namespace zt {

void PollHotkeys() {
  static const KeyReadSet kAllKeys = KeyReadSet::AllKeys();
  ScanHotkeyTable(kAllKeys);
}

}  // namespace zt
