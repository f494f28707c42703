// The program clicking into the stand-in target, timed by the stand-in's own log: the click
// periods after 设置 and after F9, and how soon F9 restarts the click timer.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace zt::bench {

struct ClickFigures {
  std::string error;                      // empty when it ran
  std::vector<double> intervals456;       // ms between successive clicks after 设置
  std::vector<double> intervals453;       // the same after F9
  std::vector<double> hotkeyResponse;     // ms from F9 pressed to the click timer's restart
  std::vector<double> keySeen;            // ms from F9 pressed to another process seeing it
  std::vector<double> ownShare;           // per press: the response less the time to be seen
  int lostPresses = 0;                    // presses the program never acted on (pressed again)
  PeakMemory programPeak;                 // the program's peak working set at the end
};

// At least `clicks` intervals at each period and `trials` F9 responses.
ClickFigures MeasureClicks(int clicks, int trials);

}  // namespace zt::bench
