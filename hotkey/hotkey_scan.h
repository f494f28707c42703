// The hotkey decision over a key-state snapshot, free of any window: which records fire in one
// scan, and the latch each record keeps until its key is let go.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zt {

// Entry k holds what the key-state query answered for virtual key k (1-255) in this scan;
// keys that were not read stay 0. Entry 0 is never read.
using KeySnapshot = std::array<std::int16_t, 256>;

inline constexpr std::int32_t kAltMask = 1, kCtrlMask = 2, kShiftMask = 4, kLeftWinMask = 8;
inline constexpr std::uint8_t kShiftKey = 16, kCtrlKey = 17, kAltKey = 18, kLeftWinKey = 91;

// The virtual key a code watches: the low 8 bits of its absolute value (|INT32_MIN| included).
constexpr std::uint8_t KeyByte(std::int32_t code) {
  const std::uint32_t magnitude = code < 0 ? 0u - static_cast<std::uint32_t>(code)
                                           : static_cast<std::uint32_t>(code);
  return static_cast<std::uint8_t>(magnitude & 0xFFu);
}

// The sum of the modifier values whose keys are down in the snapshot.
std::int32_t LiveModifierMask(const KeySnapshot& keys);

// One record's decision against a snapshot: updates the latch and tells whether it fires.
// A disabled record (identifier 0) never fires and keeps its latch.
bool DecideHotkey(std::int32_t identifier, std::int32_t keyCode, std::int32_t modifierMask,
                  std::int32_t secondKey, std::int32_t& firedLatch, const KeySnapshot& keys,
                  std::int32_t liveMask);

// The virtual keys a scan has to read, ascending, each once. Fixed storage: rebuilding it
// never allocates, since it is rebuilt on the polling path.
class KeyReadSet {
 public:
  // Every key 1-255: what a scan that does not know its table reads.
  static KeyReadSet AllKeys();

  // The modifier keys plus every record's key byte and second key (a second key whose byte
  // is 0 is never held, so it needs no read).
  template <typename Record>
  void Build(std::span<const Record> records) {
    Begin();
    for (const Record& r : records) {
      Mark(KeyByte(r.keyCode));
      Mark(KeyByte(r.secondKey));
    }
    Finish();
  }

  std::span<const std::uint8_t> Keys() const { return {keys_.data(), count_}; }
  bool Reads(std::uint8_t key) const { return key != 0 && wanted_[key]; }

 private:
  void Begin();
  void Mark(std::uint8_t key) { wanted_[key] = key != 0; }
  void Finish();

  std::array<bool, 256> wanted_{};
  std::array<std::uint8_t, 255> keys_{};
  std::size_t count_ = 0;
};

// Reads the keys of the set, in its ascending order, into a fresh snapshot.
template <typename Source>
KeySnapshot TakeSnapshot(const KeyReadSet& set, Source&& readKey) {
  KeySnapshot keys{};
  for (std::uint8_t k : set.Keys()) keys[k] = static_cast<std::int16_t>(readKey(k));
  return keys;
}

// Tests every record, in table order, against one snapshot; fire(record) for each that fires.
// The count is taken before the walk: what fire() may append is not visited.
template <typename Record, typename Fire>
void ScanRecords(std::span<Record> records, const KeySnapshot& keys, Fire&& fire) {
  const std::int32_t live = LiveModifierMask(keys);
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = records[i];
    if (DecideHotkey(r.identifier, r.keyCode, r.modifierMask, r.secondKey, r.firedLatch, keys,
                     live)) {
      fire(r);
    }
  }
}

}  // namespace zt
