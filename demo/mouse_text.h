// Names, decoding and log lines for the mouse messages the stand-in shows; no window needed.
#pragma once

#include <cstdint>
#include <string>

namespace zt::demo {

// Message numbers as the platform defines them, kept here so this header needs no <windows.h>.
enum : unsigned {
  kContextMenu = 0x007B,
  kMouseMove = 0x0200,
  kLButtonDown = 0x0201,
  kLButtonUp = 0x0202,
  kLButtonDblClk = 0x0203,
  kRButtonDown = 0x0204,
  kRButtonUp = 0x0205,
  kRButtonDblClk = 0x0206,
  kMButtonDown = 0x0207,
  kMButtonUp = 0x0208,
  kMButtonDblClk = 0x0209,
  kMouseWheel = 0x020A,
};

struct MouseMessage {
  std::uint64_t micros = 0;  // since process start
  unsigned msg = 0;
  std::uint32_t wparam = 0;
  std::uint32_t lparam = 0;
};

// "WM_LBUTTONDOWN" etc.; nullptr for a message the stand-in does not watch.
const char* MessageName(unsigned msg);
inline bool IsWatched(unsigned msg) { return MessageName(msg) != nullptr; }

enum class Button { None, Left, Right, Middle };
Button ButtonOf(unsigned msg);
bool IsPress(unsigned msg);        // a button going down (not a double click)
bool IsDoubleClick(unsigned msg);

// The point packed into lParam: signed low word and signed high word.
inline int PackedX(std::uint32_t lp) { return static_cast<std::int16_t>(lp & 0xFFFF); }
inline int PackedY(std::uint32_t lp) { return static_cast<std::int16_t>(lp >> 16); }

// One log line, "<ms with 3 decimals> <msg> <wParam> <lParam>\r\n", all numbers unsigned decimal.
std::string FormatLogLine(const MouseMessage& m);

// What follows the program name on a command line, trimmed, with every double quote removed.
std::string ArgumentAfterProgram(const char* cmdline);

}  // namespace zt::demo
