// The rule every timer of the program and of its skin library keeps. Any process can post
// WM_TIMER with any identifier to any window, or to a thread with none, so a WM_TIMER is only a
// hint that a tick may be due: it acts only while the timer runs, and only once its period,
// less a slack, has passed since the timer started or since the last tick that acted. A forged
// tick can move a tick, never add one. Measured on a monotonic clock of the process's own.
#pragma once

#include <cstdint>

namespace zt {

// The usual slack, for a genuine WM_TIMER that reads a little short of its period: Windows
// counts a timer in its clock ticks (15.6 ms by default) from the last tick before SetTimer,
// so the message can come up to one such tick before the period has passed as a finer clock
// measures it.
inline constexpr std::int64_t kSystemTickSlackMs = 16;

class TickGate {
 public:
  // From now. A period shorter than its slack admits a tick as often as it comes.
  void Start(std::int64_t periodMs, std::int64_t slackMs = kSystemTickSlackMs);
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  // True when a WM_TIMER of the timer's identifier acts now; the next is then measured from now.
  bool Admit();

 private:
  std::int64_t gap_ = 0;   // ms: the period less the slack
  std::int64_t last_ = 0;  // ms on the monotonic clock: the start or the last tick that acted
  bool running_ = false;
};

}  // namespace zt
