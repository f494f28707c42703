// Waiting on this thread while its messages are handled: for tests and the benchmark alike.
#pragma once

#include <functional>

namespace zt::test {

// Pumps this thread's messages while waiting; true when cond became true before the deadline.
bool WaitUntil(const std::function<bool()>& cond, int timeout_ms = 10000);
// Pumps messages for a while (for "nothing more happens" checks only).
void PumpFor(int ms);

}  // namespace zt::test
