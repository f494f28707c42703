// The stand-in target's log as the benchmark reads it: the program's clicks and the pointer
// moves with button flags of the benchmark's own that its programs post to the stand-in, all on
// the stand-in's one clock. And the key presses that the timing starts from.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zt::bench {

// Button flags that no real pointer move carries, each naming who posted the move. The
// lParam says which one: a press's number, a reader's number.
enum class Mark : unsigned long {
  Press = 0x5A00,       // the benchmark, just before it presses a key
  FastReader = 0x5B00,  // KeyWatch.exe, reading F9 every millisecond
  TimerReader = 0x5C00, // KeyTick.exe, the hotkey path alone, when its 453 ms timer fires
};

inline constexpr char kMainCaption[] = "Zelvotap   By：Tolvey";
inline constexpr char kStandInCaption[] = "HD-Frontend (stand-in target)";
inline constexpr double kHotkeyPeriod = 453, kButtonPeriod = 456;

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
  HWND standIn_;
  StandInLog& log_;
  unsigned long pressId_ = 0;
};

std::vector<double> Intervals(const std::vector<double>& times);
// A child window of this class (and caption, when given) of another process's window.
HWND ChildOf(HWND parent, const char* cls, const char* text);

}  // namespace zt::bench
