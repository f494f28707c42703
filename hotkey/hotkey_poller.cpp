#include "hotkey/hotkey_poller.h"

#include <cstdint>

#include "hotkey/hotkey_table.h"
#include "runtime/api.h"

namespace zt {
namespace {

// Records never change their key codes and the table only grows, so the keys to read change
// only when the table does.
struct CachedReadSet {
  KeyReadSet keys;
  std::uint32_t generation = 0;
  std::size_t recordCount = 0;
  bool built = false;
};

const KeyReadSet& ReadSetOfTable(const std::vector<HotkeyRecord>& table) {
  static CachedReadSet cache;
  const std::uint32_t generation = HotkeyTableGeneration();
  if (!cache.built || cache.generation != generation || cache.recordCount != table.size()) {
    cache.keys.Build(std::span<const HotkeyRecord>(table));
    cache.generation = generation;
    cache.recordCount = table.size();
    cache.built = true;
  }
  return cache.keys;
}

void Fire(const HotkeyRecord& record) {
  DWORD threadId = 0;
  HANDLE thread = api::CreateThread(nullptr, 0, record.callback,
                                    reinterpret_cast<LPVOID>(static_cast<std::intptr_t>(record.identifier)),
                                    0, &threadId);
  // A thread that could not start loses this firing; the null handle closes harmlessly.
  api::CloseHandle(thread);
}

}  // namespace

void ScanHotkeyTable(const KeyReadSet& keysToRead) {
  // A tick that arrives after shut-down released the table has nothing to scan.
  if (!HotkeyTableExists()) return;
  const KeySnapshot keys =
      TakeSnapshot(keysToRead, [](std::uint8_t k) { return api::GetAsyncKeyState(k); });
  ScanRecords(std::span<HotkeyRecord>(HotkeyTable()), keys, Fire);
}

void PollHotkeys() {
  if (!HotkeyTableExists()) return;
  ScanHotkeyTable(ReadSetOfTable(HotkeyTable()));
}

void CALLBACK PollHotkeysTimerProc(HWND, UINT, UINT_PTR, DWORD) { PollHotkeys(); }

}  // namespace zt
