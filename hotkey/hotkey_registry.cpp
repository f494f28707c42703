#include "hotkey/hotkey_registry.h"

#include "hotkey/hotkey_poller.h"
#include "hotkey/hotkey_scan.h"
#include "hotkey/hotkey_table.h"
#include "runtime/api.h"

namespace zt {

std::int32_t RegisterPolledHotkey(LPTHREAD_START_ROUTINE callback, std::int32_t keyCode,
                                  std::int32_t modifierMask, std::int32_t secondKey,
                                  std::int32_t pollInterval) {
  if (KeyByte(keyCode) == 0) return 0;

  std::vector<HotkeyRecord>& table = HotkeyTable();
  const std::size_t count = table.size();
  for (std::size_t i = 0; i < count; ++i) {
    HotkeyRecord& r = table[i];
    if (r.keyCode == keyCode && r.modifierMask == modifierMask && r.secondKey == secondKey) {
      r.callback = callback;
      if (r.identifier == 0) r.identifier = kFirstHotkeyIdentifier + static_cast<std::int32_t>(i);
      return r.identifier;
    }
  }

  const std::int32_t identifier = kFirstHotkeyIdentifier + static_cast<std::int32_t>(count);
  table.push_back({identifier, callback, keyCode, modifierMask, secondKey, 0});
  // The timer is never kept or stopped: it runs for as long as the process does.
  if (identifier == kFirstHotkeyIdentifier) {
    const UINT period = pollInterval > 0 ? static_cast<UINT>(pollInterval) : kDefaultPollInterval;
    api::SetTimer(nullptr, kPollTimerId, period, &PollHotkeysTimerProc);
  }
  return identifier;
}

}  // namespace zt
