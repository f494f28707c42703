#include "app/hotkey_actions.h"

#include <atomic>

#include "app/main_window.h"
#include "runtime/api.h"

namespace zt::app {
namespace {

// What the hotkeys can ask for; nothing else can ever reach the click timer this way.
enum class Handed : int { None, Start, Pause };

// Written by the action threads, taken by the main thread. Lock-free on every processor the
// program runs on, so an action never waits.
std::atomic<Handed> g_handed{Handed::None};
static_assert(std::atomic<Handed>::is_always_lock_free);

// Posted, not sent: the action must not wait for the main thread. When the window is gone
// the request is dropped (a null window would post to this short-lived thread instead). A
// later action overwrites one the main thread has not taken yet: the last key wins, as it
// would have a moment later.
DWORD HandOverClickPeriod(Handed what) {
  g_handed.store(what);
  if (HWND main = MainWindowHandle()) api::PostMessageA(main, kSetClickPeriodMessage, 0, 0);
  return 0;
}

}  // namespace

void BindHotkeyActions() { api::PostMessageA.Target(); }

DWORD WINAPI OnStartHotkey(LPVOID) { return HandOverClickPeriod(Handed::Start); }

DWORD WINAPI OnPauseHotkey(LPVOID) { return HandOverClickPeriod(Handed::Pause); }

std::optional<std::int32_t> TakeHandedOverClickPeriod() {
  switch (g_handed.exchange(Handed::None)) {
    case Handed::Start:
      return static_cast<std::int32_t>(kHotkeyClickPeriod);
    case Handed::Pause:
      return 0;
    case Handed::None:
      break;
  }
  return std::nullopt;
}

}  // namespace zt::app
