#include "hotkey/hotkey_poller.h"

#include <cstdint>

#include "base/tick_gate.h"
#include "hotkey/hotkey_registry.h"
#include "runtime/api.h"

namespace zt {
namespace {

// How much sooner than its period a tick may come and still count: what the clock readings of
// two ticks differ by beside the ticks themselves. The system's own ticks come a period apart or
// more (on Windows once per clock tick, about 15.6 ms); one taken late from a busy queue may be
// followed sooner by the next, which then waits one more tick for its scan.
constexpr std::int64_t kTickSlackMs = 2;

struct PollTimer {
  UINT_PTR id = 0;  // as SetTimer answered; 0 before it started
  TickGate gate;
};
constinit PollTimer g_timer;
constinit HotkeyScanKeys g_scanKeys = &KeysOfTable;

void Fire(const HotkeyRecord& record) {
  DWORD threadId = 0;
  HANDLE thread = api::CreateThread(nullptr, 0, record.callback,
                                    reinterpret_cast<LPVOID>(static_cast<std::intptr_t>(record.identifier)),
                                    0, &threadId);
  // A thread that could not start loses this firing, and there is no handle to close.
  if (thread) api::CloseHandle(thread);
}

}  // namespace

const KeyReadSet* KeysOfTable(const std::vector<HotkeyRecord>& table) {
  // Records never change their key codes and the table only grows, so the keys to read change
  // only when the table does.
  static KeyReadSet keys;
  static std::uint32_t generation = 0;  // no table has generation 0
  static std::size_t recordCount = 0;
  if (generation != HotkeyTableGeneration() || recordCount != table.size()) {
    keys.Build(std::span<const HotkeyRecord>(table));
    generation = HotkeyTableGeneration();
    recordCount = table.size();
  }
  return &keys;
}

void ChooseHotkeyScanKeys(HotkeyScanKeys keys) { g_scanKeys = keys; }

void ScanHotkeyTable(const KeyReadSet& keysToRead) {
  // A tick that arrives after shut-down released the table has nothing to scan.
  std::vector<HotkeyRecord>* table = HotkeyTable();
  if (!table) return;
  const KeySnapshot keys =
      TakeSnapshot(keysToRead, [](std::uint8_t k) { return api::GetAsyncKeyState(k); });
  ScanRecords(std::span<HotkeyRecord>(*table), keys, Fire);
}

void PollHotkeys() {
  const std::vector<HotkeyRecord>* table = HotkeyTable();
  if (!table) return;
  if (const KeyReadSet* keys = g_scanKeys(*table)) ScanHotkeyTable(*keys);
}

void StartHotkeyPollTimer(UINT period) {
  g_timer.gate.Start(period, kTickSlackMs);
  // Without a window the id asked for is ignored: the system answers one of its own.
  g_timer.id = api::SetTimer(nullptr, kPollTimerId, period, &PollHotkeysTimerProc);
}

// A WM_TIMER posted with no window and a procedure's address in lParam makes DispatchMessage
// call that address. Windows (since XP SP2 and Server 2003 SP1) calls it only when a SetTimer
// of the thread registered that procedure, and drops the message otherwise; older systems
// called whatever address came. The program's own procedure is registered, so a forged tick
// reaches it with any timer id: hence the checks here.
void CALLBACK PollHotkeysTimerProc(HWND window, UINT, UINT_PTR timer, DWORD) {
  if (window || timer == 0 || timer != g_timer.id || !g_timer.gate.Admit()) return;
  PollHotkeys();
}

}  // namespace zt
