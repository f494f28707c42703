// How soon F9 restarts the click timer of paused copies of the program, timed by the stand-in's
// log, beside processes of their own that read the same keys: one every millisecond, and
// several that take the program's hotkey path with nothing of the program around it.
//
// Under Wine a thread's reads of keys that are up come from a cache refreshed at most every
// 50 ms, so a press is seen 0 to 60 ms late, at a moment that differs between processes. A key
// held down makes every read go to the server instead. So every press is made twice: alone,
// as a user makes it, and with F10 (which the program reads too) held through it, where every
// reader sees F9 at its next look, as on Windows, and the program's own share stands out.
#pragma once

#include <string>
#include <vector>

namespace zt::bench {

// ms from F9 pressed, for one kind of press.
struct PressSeries {
  std::vector<double> response;   // to a copy's click timer restart, every copy and press
  std::vector<double> floor;      // to the hotkey path alone restarting its timer, every reader and press
  std::vector<double> fastSeen;   // to the 1 ms reader seeing F9, every press
  std::vector<double> lessFast;   // per copy and press: the response less the 1 ms reader's time
};

struct HotkeyFigures {
  std::string error;  // empty when it ran
  PressSeries alone, held;
  int lostPresses = 0;  // F9 and F10 presses a copy never acted on
};

// `presses` presses of each kind, each after F10, with `copies` copies of the program and
// `readers` processes of the hotkey path alone running.
HotkeyFigures MeasureHotkeyResponse(int presses, int copies, int readers);

}  // namespace zt::bench
