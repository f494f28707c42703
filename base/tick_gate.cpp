#include "base/tick_gate.h"

#include <windows.h>

namespace zt {
namespace {

// The counter's frequency, fixed at boot, read once. A plain value rather than a local static:
// a guarded initialisation would carry the C++ runtime's guard code into the skin library.
// Two threads reading it first both write the same figure.
std::int64_t g_frequency = 0;

// Milliseconds on the performance counter: monotonic, of a fine grain, and the process's own.
std::int64_t NowMs() {
  if (g_frequency == 0) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    g_frequency = f.QuadPart > 0 ? f.QuadPart : 1;
  }
  const std::int64_t frequency = g_frequency;
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart / frequency * 1000 + c.QuadPart % frequency * 1000 / frequency;
}

}  // namespace

void TickGate::Start(std::int64_t periodMs, std::int64_t slackMs) {
  gap_ = periodMs - slackMs;
  last_ = NowMs();
  running_ = true;
}

bool TickGate::Admit() {
  if (!running_) return false;
  const std::int64_t now = NowMs();
  if (now - last_ < gap_) return false;
  last_ = now;
  return true;
}

}  // namespace zt
