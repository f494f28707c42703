// What the end-to-end tests check in the stand-in's log, and the scene the hotkey tests start
// from.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/app_fixture.h"
#include "tests/support/stand_in.h"
#include "tests/support/win_test.h"

namespace zt::test {

// Every click is the whole move, press, release triple, in that order.
inline void ExpectWholeClicks(const std::vector<LoggedMessage>& messages) {
  const unsigned long kTriple[3] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
  ASSERT_EQ(messages.size() % 3, 0u) << "a click lost one of its messages";
  for (std::size_t i = 0; i < messages.size(); ++i) {
    ASSERT_EQ(messages[i].message, kTriple[i % 3]) << "message " << i << ": " << messages[i];
  }
}

// The middle one of the intervals between the clicks from the first-th on.
inline double MedianInterval(const std::vector<double>& t, std::size_t first) {
  std::vector<double> d;
  for (std::size_t i = first + 1; i < t.size(); ++i) d.push_back(t[i] - t[i - 1]);
  if (d.empty()) return 0;
  std::sort(d.begin(), d.end());
  return d[d.size() / 2];
}

// Whether clicks that came a median of `median` ms apart come about every `period` ms. The
// verdict is wide enough that a loaded machine cannot flip it (a late tick shortens the next
// gap; the median stays), and narrow enough to tell a periodic run from a burst or a run at
// another timer. The precise period is the unit tests' (the timer the program sets) and the
// benchmark's (the figure, against its target).
inline bool AboutEvery(double median, double period) { return median > 0.75 * period && median < 1.5 * period; }

// The stand-in, the real program started after it (so its look-up finds the stand-in), and a
// key sink of the test's own in front, so the keys a test presses reach no other window.
class HotkeyScene {
 public:
  HotkeyScene() : sink_(std::make_unique<KeySink>()) {}
  explicit HotkeyScene(RECT sinkPlace) : sink_(std::make_unique<KeySink>(sinkPlace)) {}

  // Both windows shown, the sink in front and the keyboard settled.
  testing::AssertionResult Ready() {
    if (!standIn_.window()) return testing::AssertionFailure() << "no stand-in window";
    if (!program_.WaitForMainWindow()) return testing::AssertionFailure() << "no main window";
    if (!BringToFront(sink_->window())) return testing::AssertionFailure() << "the key sink is not in front";
    if (!WaitForSettledKeyboard()) return testing::AssertionFailure() << "the keyboard did not settle";
    return testing::AssertionSuccess();
  }

  StandIn& standIn() { return standIn_; }
  RunningProgram& program() { return program_; }
  HWND main() const { return program_.main(); }
  KeySink& sink() { return *sink_; }

 private:
  StandIn standIn_;
  RunningProgram program_;
  std::unique_ptr<KeySink> sink_;
};

}  // namespace zt::test
