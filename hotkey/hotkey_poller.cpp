#include "hotkey/hotkey_poller.h"

#include <cstdint>

#include "hotkey/hotkey_table.h"
#include "runtime/api.h"

namespace zt {
namespace {

void Fire(const HotkeyRecord& record) {
  DWORD threadId = 0;
  HANDLE thread = api::CreateThread(nullptr, 0, record.callback,
                                    reinterpret_cast<LPVOID>(static_cast<std::intptr_t>(record.identifier)),
                                    0, &threadId);
  // A thread that could not start loses this firing, and there is no handle to close.
  if (thread) api::CloseHandle(thread);
}

}  // namespace

void ScanHotkeyTable(const KeyReadSet& keysToRead) {
  // A tick that arrives after shut-down released the table has nothing to scan.
  std::vector<HotkeyRecord>* table = HotkeyTable();
  if (!table) return;
  const KeySnapshot keys =
      TakeSnapshot(keysToRead, [](std::uint8_t k) { return api::GetAsyncKeyState(k); });
  ScanRecords(std::span<HotkeyRecord>(*table), keys, Fire);
}

void CALLBACK PollHotkeysTimerProc(HWND, UINT, UINT_PTR, DWORD) { PollHotkeys(); }

}  // namespace zt
