// Start-up time: from process creation to the main window shown, for the program's first run
// in a folder (it writes its skin library there), its later runs, and a bare window program;
// and the steps in between.
#pragma once

#include <string>
#include <vector>

namespace zt::bench {

struct StartupFigures {
  std::string error;
  std::vector<double> first, later, bare;  // ms, one per run
  // When each step of the program's start-up happened, ms after its process was created
  // (bench/start_steps.cpp notes them), for first and later runs: [step][run].
  std::vector<std::string> stepNames;
  std::vector<std::vector<double>> stepsFirst, stepsLater;
};

// The three kinds in turn, `runs` times each, after one untimed run of each; then the variant
// that notes its steps, first and later runs, as many times.
StartupFigures MeasureStartup(int runs);

}  // namespace zt::bench
