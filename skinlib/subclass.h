// Which windows the skin takes over and the per-window subclass that routes their messages to
// the painters. The original procedure keeps doing everything the skin does not draw.
#pragma once

#include <windows.h>

#include "skinlib/caption_buttons.h"
#include "skinlib/window_states.h"

namespace zt::skinlib {

enum class Kind {
  Frame,   // a top-level window with a caption bar
  Dialog,  // a top-level dialog (message boxes): a frame with box colours and a button strip
  Button,  // a push button
  Edit,    // an edit box with a border
};

struct WindowState {
  Kind kind;
  WNDPROC original = nullptr;
  bool unicode = false;

  // Frames.
  bool active = false;
  CaptionButton hotButton = CaptionButton::None;
  CaptionButton pressedButton = CaptionButton::None;
  CaptionButton trackedButton = CaptionButton::None;  // mouse captured after a press on it
  bool ncLeaveTracked = false;
  SIZE regionSize{};
  // Top-level windows: the focus cues as the skin last set them (focus_cues.cpp); 0 when it
  // never has.
  unsigned char cues = 0;

  // Buttons.
  bool hot = false;
  bool leaveTracked = false;
};

// True while high contrast is on: the windows stay subclassed, but every message goes to their
// own procedures, and the system draws them in the colours the user chose.
bool LeftPlain();
// On a change of the system's look (a setting, the theme, the colours): takes the windows of
// this thread over again, or gives them back, when high contrast was switched.
void FollowSystemLook();

// Decides from the class and styles whether the skin draws this window, and as what.
bool KindFor(HWND w, DWORD style, DWORD exStyle, Kind& kind);

// Subclasses the window unless it already is; returns its state (null when not taken).
WindowState* Subclass(HWND w, Kind kind);
// The same for a window being created, which cannot have been subclassed yet.
WindowState* SubclassNew(HWND w, Kind kind);

LRESULT CallOriginal(const WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp);

// The original procedure's work, then the skin's picture of it, if the window outlived the
// call: repaint(state, w). The answer is the original's. The stock procedures draw at once on
// some of these messages where the system gives the window no visual style; the skin's picture
// follows within the same message, so a composited desktop shows only the skin's. Nothing
// holds their drawing back: what would (WM_SETREDRAW, a cleared WS_VISIBLE) hides the window
// from everyone meanwhile and tells it its style changed.
template <typename Repaint>
LRESULT CallThenRepaint(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp, Repaint repaint) {
  LRESULT r = CallOriginal(s, w, msg, wp, lp);
  if (WindowState* again = StateOf(w)) repaint(*again, w);
  return r;
}

}  // namespace zt::skinlib
