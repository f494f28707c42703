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

// When each step of the program's start-up happened, ms after its process was created
// (bench/start_steps.cpp notes them), for first and later runs; and, for the program and the
// bare window alike, when the benchmark saw the window shown, on the same clock.
struct StartupSteps {
  std::string error;
  std::vector<std::string> names;
  std::vector<std::vector<double>> first, later;  // [step][run]
  std::vector<double> shownFirst, shownLater, shownBare;
};
StartupSteps MeasureStartupSteps(int runs);

}  // namespace zt::bench
