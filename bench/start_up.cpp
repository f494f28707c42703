/*
 * Times how long a program takes from process creation to a window on the screen, for first runs,
 * later runs and a bare window as the reference. An untimed start of each kind comes first, then
 * rounds that time one of each. A second pass runs the variant that notes its steps and gathers
 * its text file into one series per step. A failure at any point sets the error text and ends the
 * measurement.
 */
#include "bench/start_up.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "bench/bench_support.h"

namespace zt::bench {
namespace {

// ms from CreateProcess to the window shown; negative when it did not show.
double TimeStart(const RunFolder& folder, const char* file, const char* caption) {
  const double t0 = NowMs();
  Process p(folder / file, "", folder.path());
  HWND w = p.started() ? WaitForTopWindow(p.pid(), nullptr, caption, 30000, 1) : nullptr;
  // Taken before the window is closed, so that shutting down does not count.
  const double ms = NowMs() - t0;
  p.Close(w);
  return w ? ms : -1;
}

constexpr const char* kStepsProgram = "ZelvotapBenchSteps.exe";

// Starts the variant that notes its steps and appends them; false when they were not noted.
bool TimeSteps(const RunFolder& folder, StartupFigures& s, std::vector<std::vector<double>>& into) {
  const std::string path = folder / "start_steps.txt";
  {
    Process p(folder / kStepsProgram, "", folder.path());
    HWND w = p.started() ? WaitForTopWindow(p.pid(), nullptr, kMainCaption, 30000, 1) : nullptr;
    // Written once the first paint is done.
    const bool noted =
        w && test::WaitUntil([&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000);
    p.Close(w);
    if (!noted) return false;
  }
  const std::string text = test::ReadFileBytes(path);
  // The wait above only asks whether the file exists, so one left in a reused folder would pass
  // for the next run's notes.
  DeleteFileA(path.c_str());
  std::vector<std::string> names;
  std::vector<double> at;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    const std::size_t space = line.find(' ');
    if (space != std::string::npos) {
      names.push_back(line.substr(0, space));
      // Microseconds to ms: "paint 84500" becomes 84.5.
      at.push_back(std::atof(line.c_str() + space + 1) / 1000.0);
    }
    from = end + 1;
  }
  if (names.empty()) return false;
  if (s.stepNames.empty()) s.stepNames = names;
  // Series are matched by index alone, so a run with other names or another order must not be
  // mixed in.
  if (names != s.stepNames) return false;
  into.resize(names.size());
  for (std::size_t i = 0; i < at.size(); ++i) into[i].push_back(at[i]);
  return true;
}

}  // namespace

StartupFigures MeasureStartup(int runs) {
  StartupFigures f;
  RunFolder later({"Zelvotap.exe"}), bare({"BareWindow.exe"});
  // Untimed: the library is written into `later` here, and every file is in the cache.
  {
    RunFolder warm({"Zelvotap.exe"});
    if (TimeStart(warm, "Zelvotap.exe", kMainCaption) < 0 || TimeStart(later, "Zelvotap.exe", kMainCaption) < 0 ||
        TimeStart(bare, "BareWindow.exe", kBareCaption) < 0) {
      f.error = "a window did not show";
      return f;
    }
  }
  for (int i = 0; i < runs; ++i) {
    const double first = [] {
      RunFolder fresh({"Zelvotap.exe"});
      return TimeStart(fresh, "Zelvotap.exe", kMainCaption);
    }();
    const double again = TimeStart(later, "Zelvotap.exe", kMainCaption);
    const double plain = TimeStart(bare, "BareWindow.exe", kBareCaption);
    if (first < 0 || again < 0 || plain < 0) {
      f.error = "a window did not show";
      return f;
    }
    // Added only when all three starts succeeded, which keeps the three series equally long.
    f.first.push_back(first);
    f.later.push_back(again);
    f.bare.push_back(plain);
  }
  RunFolder stepsLater({kStepsProgram});
  if (!TimeSteps(stepsLater, f, f.stepsLater)) f.error = "the steps were not noted";  // untimed: writes the library
  // Drops the untimed sample but leaves stepNames set, so the runs below are checked against its
  // names.
  f.stepsLater.clear();
  for (int i = 0; i < runs && f.error.empty(); ++i) {
    RunFolder fresh({kStepsProgram});
    if (!TimeSteps(fresh, f, f.stepsFirst) || !TimeSteps(stepsLater, f, f.stepsLater)) f.error = "the steps were not noted";
  }
  return f;
}

}  // namespace zt::bench
