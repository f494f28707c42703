// Real key presses through the system's input queue, and a window of our own to take them:
// for the end-to-end tests and the benchmark alike.
#pragma once

#include <windows.h>

#include <functional>

namespace zt::test {

void PressKey(WORD vk, bool down);
void TapKey(WORD vk);

// Presses a key as a user does, holding it a moment, until the program shows that it acted.
// While held the key-down repeats, as a keyboard's does, which also puts back a key that Wine
// let go when it caught up with the X server. A press that no scan caught is made again.
bool PressUntil(WORD vk, const std::function<bool()>& acted, int timeout_ms = 15000);

// When the focus moves, Wine brings its key state in line with the X server's a moment later,
// letting go of every key pressed through SendInput. Waits until a key that the program does
// not read (F8) stays down for a while, so the keys pressed next are not let go behind the
// caller's back.
bool WaitForSettledKeyboard();

// Brings a window, of this process or another, to the front so that it gets the keys.
bool BringToFront(HWND w);

// A window that takes the focus and the key strokes (F10 included), counts the key-downs that
// reach it and drops them all, so no key opens a menu anywhere.
class KeySink {
 public:
  explicit KeySink(RECT place = {1040, 40, 1240, 160});
  ~KeySink();
  KeySink(const KeySink&) = delete;
  KeySink& operator=(const KeySink&) = delete;

  HWND window() const { return window_; }
  int downs(WORD vk) const { return downs_[vk]; }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

  HWND window_ = nullptr;
  int downs_[256] = {};
};

}  // namespace zt::test
