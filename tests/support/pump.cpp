/*
 * Keeps this thread's windows responsive while it waits, by alternating between emptying the
 * message queue and sleeping until new input or a short timeout.
 */
#include "tests/support/pump.h"

#include <windows.h>

namespace zt::test {
namespace {

void PumpOnce() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& cond, int timeout_ms, int poll_ms) {
  DWORD start = GetTickCount();
  for (;;) {
    PumpOnce();
    if (cond()) return true;
    // Handling messages may have taken the wait past its deadline, so cond is asked one last time.
    if (static_cast<int>(GetTickCount() - start) > timeout_ms) return cond();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(poll_ms), QS_ALLINPUT);
  }
}

bool WaitForPainted(int timeout_ms) {
  return WaitUntil([] { return (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0; }, timeout_ms);
}

void PumpFor(int ms) {
  DWORD start = GetTickCount();
  while (static_cast<int>(GetTickCount() - start) < ms) {
    PumpOnce();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

}  // namespace zt::test
