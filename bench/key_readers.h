// What the benchmark shares with its key readers (KeyWatch.exe, KeyTick.exe): the keys they
// read and the marks they post to the stand-in.
#pragma once

#include <windows.h>

namespace zt::bench {

// Button flags of pointer moves posted to the stand-in that no real pointer move carries, each
// naming who posted the move. The lParam says which one: a press's number, a reader's number.
enum class Mark : WPARAM {
  Press = 0x5A00,       // the benchmark, just before it presses a key
  FastReader = 0x5B00,  // KeyWatch.exe, reading the keys every millisecond
  HotkeyPath = 0x5C00,  // KeyTick.exe, the hotkey path alone, when its 453 ms timer fires
};

// The keys the program's scan reads for its F9 and F10 hotkeys, in its order: the modifiers,
// which every scan reads, then the two keys. The readers read the same, so that Wine's key
// cache treats them as it treats the program.
inline constexpr int kHotkeyReadSet[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_F9, VK_F10};

// Reads them all; whether F9 is down.
inline bool ReadHotkeyKeys() {
  bool f9 = false;
  for (int key : kHotkeyReadSet) {
    const bool down = GetAsyncKeyState(key) < 0;
    if (key == VK_F9) f9 = down;
  }
  return f9;
}

}  // namespace zt::bench
