// Start-up time: from process creation to the main window shown, for the program's first run
// in a folder (it writes its skin library there), its later runs, and a bare window program.
#pragma once

#include <string>
#include <vector>

namespace zt::bench {

struct StartupFigures {
  std::string error;
  std::vector<double> first, later, bare;  // ms, one per run
};

// The three kinds in turn, `runs` times each, after one untimed run of each.
StartupFigures MeasureStartup(int runs);

}  // namespace zt::bench
