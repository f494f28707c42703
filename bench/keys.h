// Real key presses for the benchmark, into a window of its own that holds the focus.
#pragma once

#include <windows.h>

namespace zt::bench {

void PressKey(WORD vk, bool down);
// Handles this thread's messages for a while.
void PumpFor(double ms);

// A window of the benchmark in front that takes the key strokes, F10 included, and does
// nothing with them.
class KeySink {
 public:
  KeySink();
  ~KeySink();
  KeySink(const KeySink&) = delete;
  KeySink& operator=(const KeySink&) = delete;
  // Brings it to the front and waits until keys pressed now stay down (Wine lets go of keys
  // pressed through SendInput when it catches up with a focus change).
  bool TakeKeyboard();

 private:
  HWND window_ = nullptr;
};

}  // namespace zt::bench
