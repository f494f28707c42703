// PollHotkeys on its own: the scan that reads only what the table can read.
#include "hotkey/hotkey_poller.h"

#include <cstdint>

#include "hotkey/hotkey_table.h"

namespace zt {
namespace {

// Records never change their key codes and the table only grows, so the keys to read change
// only when the table does.
struct CachedReadSet {
  KeyReadSet keys;
  std::uint32_t generation = 0;  // no table has generation 0
  std::size_t recordCount = 0;
};

const KeyReadSet& ReadSetOfTable(const std::vector<HotkeyRecord>& table) {
  static CachedReadSet cache;
  const std::uint32_t generation = HotkeyTableGeneration();
  if (cache.generation != generation || cache.recordCount != table.size()) {
    cache.keys.Build(std::span<const HotkeyRecord>(table));
    cache.generation = generation;
    cache.recordCount = table.size();
  }
  return cache.keys;
}

}  // namespace

void PollHotkeys() {
  const std::vector<HotkeyRecord>* table = HotkeyTable();
  if (!table) return;
  ScanHotkeyTable(ReadSetOfTable(*table));
}

}  // namespace zt
