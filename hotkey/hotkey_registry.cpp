#include "hotkey/hotkey_registry.h"

#include "hotkey/hotkey_poller.h"
#include "hotkey/hotkey_scan.h"
#include "hotkey/hotkey_table.h"
#include "runtime/api.h"

namespace zt {
namespace {

// A key that the scans have not been reading holds a stale "pressed since the last query" bit:
// its last query may lie long before the previous scan, or there was none. Queried once now,
// with the answer dropped, the bit starts afresh as it would have if every scan read every key.
void QueryKeysNewToTheScans(std::span<const HotkeyRecord> before, const HotkeyRecord& added) {
  KeyReadSet read;
  read.Build(before);
  // With no record before, no scan has run yet: not even the modifiers have been read.
  auto isNew = [&](std::uint8_t key) { return key != 0 && (before.empty() || !read.Reads(key)); };
  const std::uint8_t key = KeyByte(added.keyCode), second = KeyByte(added.secondKey);
  if (isNew(key)) api::GetAsyncKeyState(key);
  if (second != key && isNew(second)) api::GetAsyncKeyState(second);
}

}  // namespace

std::int32_t RegisterPolledHotkey(LPTHREAD_START_ROUTINE callback, std::int32_t keyCode,
                                  std::int32_t modifierMask, std::int32_t secondKey,
                                  std::int32_t pollInterval) {
  std::vector<HotkeyRecord>* records = HotkeyTable();
  // Before start-up made the table or after shut-down let it go there is nowhere to keep it.
  if (!records || KeyByte(keyCode) == 0) return 0;

  std::vector<HotkeyRecord>& table = *records;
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
  QueryKeysNewToTheScans(std::span<const HotkeyRecord>(table.data(), count), table.back());
  // The timer is never kept or stopped: it runs for as long as the process does. Windows
  // raises it once per clock tick (about 15.6 ms) at most, whatever shorter period is asked.
  if (identifier == kFirstHotkeyIdentifier) {
    const UINT period = pollInterval > 0 ? static_cast<UINT>(pollInterval) : kDefaultPollInterval;
    StartHotkeyPollTimer(period);
  }
  return identifier;
}

}  // namespace zt
