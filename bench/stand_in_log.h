// The stand-in target, started in a folder of its own, and its log as the benchmark reads it:
// the program's clicks and the pointer moves with button flags of the benchmark's own that its
// programs post to the stand-in, all on the stand-in's one clock. And the key presses that the
// timing starts from.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/key_readers.h"
#include "tests/support/stand_in.h"

namespace zt::bench {

inline constexpr double kHotkeyPeriod = 453, kButtonPeriod = 456;

using test::StandIn;

class StandInLog {
 public:
  explicit StandInLog(std::string path) : path_(std::move(path)) {}

  // Reads what the stand-in has written since the last call.
  void Update();

  const std::vector<double>& clicks() const { return clicks_; }
  std::vector<double> ClicksAfter(double ms) const;
  // Time of the press marker with this number; negative until it is logged.
  double PressTime(unsigned long id) const;
  // ms from a time to the first move of this kind and number after it; negative when none
  // came within a second.
  double MarkAfter(Mark kind, unsigned long number, double ms) const;

 private:
  std::string path_;
  std::size_t offset_ = 0;
  std::vector<double> clicks_;
  std::map<std::pair<unsigned long, unsigned long>, std::vector<double>> marks_;  // (flags, number)
};

// Key presses timed by the stand-in's log, the benchmark's window holding the focus.
class Session {
 public:
  Session(HWND standIn, StandInLog& log) : standIn_(standIn), log_(log) {}

  // Waits, handling messages, until cond holds; false at the deadline.
  bool WaitFor(const std::function<bool()>& cond, double timeout_ms);
  // Posts a marker, presses the key and lets it go; the marker's time in the log, negative
  // when it never came.
  double Press(WORD vk);
  // F10 until a period and a half goes by without a click; `lost` counts the presses made again.
  // With `keepDown` the last press is not let go: the caller releases F10.
  bool Pause(int& lost, bool keepDown = false);

 private:
  // Posts a marker and puts the key down; the marker's number.
  unsigned long PressDown(WORD vk);
  // The marker's time in the log, once it is there; negative when it never came.
  double PressTime(unsigned long id);

  HWND standIn_;
  StandInLog& log_;
  unsigned long pressId_ = 0;
};

std::vector<double> Intervals(const std::vector<double>& times);

}  // namespace zt::bench
