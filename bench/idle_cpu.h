// Idle CPU of a program over a fixed interval once it has settled. On Windows the time comes
// from GetProcessTimes; under Wine that call knows only the calling process, so it comes from
// Linux's /proc (through drive Z:), with the Wine server's time in the same interval beside it:
// that is where most of the cost of a key-state query lands.
#pragma once

#include <string>

#include "bench/bench_support.h"

namespace zt::bench {

struct IdleFigures {
  bool ran = false;
  double program = 0;   // share of one core
  double server = 0;    // the Wine server's share in the same interval (0 off Wine)
  PeakMemory peak;      // the program's peak working set after the interval
  double both() const { return program + server; }
};

IdleFigures MeasureIdle(const std::string& file, const char* caption, int seconds);

}  // namespace zt::bench
