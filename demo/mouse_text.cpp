/*
 * Turns mouse message numbers and values into names, button kinds and log lines, and takes the log
 * path from the command line. The functions keep no state between calls. MessageName's switch also
 * decides which messages are watched, so the window, the log and the painter all depend on it.
 */
#include "demo/mouse_text.h"

#include <cstdio>

namespace zt::demo {

// A case added here makes IsWatched true, so the window records that message and stops passing it
// to the default handling.
const char* MessageName(unsigned msg) {
  switch (msg) {
    case kContextMenu: return "WM_CONTEXTMENU";
    case kMouseMove: return "WM_MOUSEMOVE";
    case kLButtonDown: return "WM_LBUTTONDOWN";
    case kLButtonUp: return "WM_LBUTTONUP";
    case kLButtonDblClk: return "WM_LBUTTONDBLCLK";
    case kRButtonDown: return "WM_RBUTTONDOWN";
    case kRButtonUp: return "WM_RBUTTONUP";
    case kRButtonDblClk: return "WM_RBUTTONDBLCLK";
    case kMButtonDown: return "WM_MBUTTONDOWN";
    case kMButtonUp: return "WM_MBUTTONUP";
    case kMButtonDblClk: return "WM_MBUTTONDBLCLK";
    case kMouseWheel: return "WM_MOUSEWHEEL";
    default: return nullptr;
  }
}

Button ButtonOf(unsigned msg) {
  switch (msg) {
    case kLButtonDown: case kLButtonUp: case kLButtonDblClk: return Button::Left;
    case kRButtonDown: case kRButtonUp: case kRButtonDblClk: return Button::Right;
    case kMButtonDown: case kMButtonUp: case kMButtonDblClk: return Button::Middle;
    default: return Button::None;
  }
}

bool IsPress(unsigned msg) { return msg == kLButtonDown || msg == kRButtonDown || msg == kMButtonDown; }

bool IsDoubleClick(unsigned msg) {
  return msg == kLButtonDblClk || msg == kRButtonDblClk || msg == kMButtonDblClk;
}

std::string FormatLogLine(const MouseMessage& m) {
  // Integer arithmetic keeps the three decimals exact however long the process runs.
  char buf[96];
  // The padding keeps leading zeros: 1005 microseconds give 1.005, not 1.5.
  std::snprintf(buf, sizeof buf, "%llu.%03llu %u %lu %lu\r\n",
                static_cast<unsigned long long>(m.micros / 1000),
                static_cast<unsigned long long>(m.micros % 1000), m.msg,
                static_cast<unsigned long>(m.wparam), static_cast<unsigned long>(m.lparam));
  return buf;
}

std::string ArgumentAfterProgram(const char* cmdline) {
  const char* p = cmdline ? cmdline : "";
  // The program name ends at its closing quote when quoted, else at the first blank.
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    // Without a closing quote p already stands on the terminator and must not move past it.
    if (*p) ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  std::string out;
  // Quotes go before the trimming, so blanks just inside them are trimmed too.
  for (; *p; ++p) {
    if (*p != '"') out += *p;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t b = 0, e = out.size();
  while (b < e && blank(out[b])) ++b;
  while (e > b && blank(out[e - 1])) --e;
  return out.substr(b, e - b);
}

}  // namespace zt::demo
