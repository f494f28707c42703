#include "hotkey/hotkey_scan.h"

namespace zt {
namespace {

bool Down(std::int16_t state) { return state < 0; }

}  // namespace

std::int32_t LiveModifierMask(const KeySnapshot& keys) {
  std::int32_t mask = 0;
  if (Down(keys[kAltKey])) mask += kAltMask;
  if (Down(keys[kCtrlKey])) mask += kCtrlMask;
  if (Down(keys[kShiftKey])) mask += kShiftMask;
  if (Down(keys[kLeftWinKey])) mask += kLeftWinMask;
  return mask;
}

bool DecideHotkey(std::int32_t identifier, std::int32_t keyCode, std::int32_t modifierMask,
                  std::int32_t secondKey, std::int32_t& firedLatch, const KeySnapshot& keys,
                  std::int32_t liveMask) {
  if (identifier == 0) return false;
  const std::int16_t s = keys[KeyByte(keyCode)];
  // A positive code acts while its key is down; a negative one on a press that has already
  // ended (up now, with the press indication set).
  const bool pressed = keyCode > 0 ? s < 0 : s > 0;
  if (!pressed) {
    firedLatch = 0;
    return false;
  }
  if (firedLatch == 1) return false;
  // The press is used up here, so one that misses the modifiers or the second key stays spent.
  firedLatch = 1;
  if (modifierMask != liveMask) return false;
  if (secondKey != 0) {
    const std::uint8_t second = KeyByte(secondKey);
    if (second == 0 || !Down(keys[second])) return false;
  }
  return true;
}

KeyReadSet KeyReadSet::AllKeys() {
  KeyReadSet set;
  set.Begin();
  for (int k = 1; k <= 255; ++k) set.Mark(static_cast<std::uint8_t>(k));
  set.Finish();
  return set;
}

void KeyReadSet::Begin() {
  wanted_.fill(false);
  wanted_[kShiftKey] = wanted_[kCtrlKey] = wanted_[kAltKey] = wanted_[kLeftWinKey] = true;
}

void KeyReadSet::Finish() {
  count_ = 0;
  for (int k = 1; k <= 255; ++k) {
    if (wanted_[k]) keys_[count_++] = static_cast<std::uint8_t>(k);
  }
}

}  // namespace zt
