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
  double programNs = 0;  // CPU time of the program
  double serverNs = 0;   // the Wine server's in the same interval (0 off Wine)
  double wallNs = 0;     // length of the interval
  PeakMemory peak;       // the program's peak working set after the interval

  // Shares of one core.
  double program() const { return wallNs > 0 ? programNs / wallNs : 0; }
  double server() const { return wallNs > 0 ? serverNs / wallNs : 0; }
  double both() const { return program() + server(); }
  // Takes in another interval of the same program.
  void Add(const IdleFigures& more);
};

IdleFigures MeasureIdle(const std::string& file, const char* caption, int seconds);

}  // namespace zt::bench
