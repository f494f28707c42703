// The process-wide table of polled hotkeys: only ever appended to, owned by the main thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace zt {

struct HotkeyRecord {
  std::int32_t identifier = 0;  // 1000000 + 1-based position; 0 marks a disabled record
  LPTHREAD_START_ROUTINE callback = nullptr;
  std::int32_t keyCode = 0;     // as registered; the sign picks the moment of firing
  std::int32_t modifierMask = 0;
  std::int32_t secondKey = 0;
  std::int32_t firedLatch = 0;  // 1 once the current press has been handled
};

void CreateHotkeyTable();
void ReleaseHotkeyTable();
// Changes with every CreateHotkeyTable, so what is derived from one table is not taken for
// another of the same size.
std::uint32_t HotkeyTableGeneration();
// The table between CreateHotkeyTable and ReleaseHotkeyTable; null outside that time.
std::vector<HotkeyRecord>* HotkeyTable();

}  // namespace zt
