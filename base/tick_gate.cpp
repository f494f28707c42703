#include "base/tick_gate.h"

#include <windows.h>

namespace zt {
namespace {

// Milliseconds on the performance counter: monotonic, of a fine grain, and the process's own.
std::int64_t NowMs() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart > 0 ? f.QuadPart : 1;
  }();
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
