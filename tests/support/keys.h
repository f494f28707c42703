// Real key presses and clicks through the system's input queue, and a window of our own to take
// the keys: for the end-to-end tests and the benchmark alike.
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

// Moves the real pointer to a screen point and waits until it stands there. Wine hears of a
// pointer move from the X server as well, a moment later, and a late report can put the
// pointer back where it was: a press sent straight after the move may land there.
bool MovePointer(POINT screen);
// A real left click at a screen point, once the pointer stands there; the press and the release
// carry the point themselves. *clicked, when given, is when the buttons went.
void ClickAt(POINT screen, DWORD* clicked = nullptr);
// Two clicks in a row there, as fast as a double-click is.
void DoubleClickAt(POINT screen);
// Clicks at a screen point as PressUntil presses a key: until the program shows that it acted,
// clicking again when a click did not act within per_click_ms. *clicked, when given, is when
// the click that acted went.
bool ClickUntil(POINT screen, const std::function<bool()>& acted, int timeout_ms = 15000, int per_click_ms = 2000,
                DWORD* clicked = nullptr);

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
