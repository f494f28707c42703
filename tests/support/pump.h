// Waiting on this thread while its messages are handled: for tests and the benchmark alike.
#pragma once

#include <functional>

namespace zt::test {

// Pumps this thread's messages while waiting, asking cond again at least every poll_ms; true
// when cond became true before the deadline.
bool WaitUntil(const std::function<bool()>& cond, int timeout_ms = 10000, int poll_ms = 5);
// Pumps until no window of this thread waits to be painted: what the messages so far asked
// for is on the screen. False when painting did not end in time.
bool WaitForPainted(int timeout_ms = 5000);
// Pumps messages for a while (for "nothing more happens" checks only).
void PumpFor(int ms);

}  // namespace zt::test
