// The program clicking into the stand-in target, timed by the stand-in's own log: the click
// periods after 设置 and after F9.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace zt::bench {

struct ClickFigures {
  std::string error;                 // empty when it ran
  std::vector<double> intervals456;  // ms between successive clicks after 设置
  std::vector<double> intervals453;  // the same after F9
  int lostPresses = 0;               // F9 presses the program never acted on (pressed again)
  PeakMemory programPeak;            // the program's peak working set at the end
};

// At least `clicks` intervals at each period.
ClickFigures MeasureClicks(int clicks);

}  // namespace zt::bench
