// Top-level windows: caption bar, frame, close button, client background and the colours their
// controls ask for. The system keeps its own non-client metrics; the skin paints inside them.
#pragma once

#include <windows.h>

#include "skinlib/caption_buttons.h"
#include "skinlib/subclass.h"

namespace zt::skinlib {

LRESULT FrameMessage(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp);
// Brings a frame up to the current skin: window region, compositor frame off, full repaint.
void PrepareFrame(WindowState& s, HWND w);
// Gives the frame back to the system: no region, the system's own frame drawing, a repaint.
void ReleaseFrame(WindowState& s, HWND w);

// Where things sit, in window coordinates.
struct FrameLayout {
  int width = 0, height = 0;
  RECT client{};
  RECT caption{};  // the caption band between the top border and the client area
  CaptionButtons buttons;  // close, maximise, minimise, help: those the window has
  RECT icon{};     // empty when the window shows no icon
  RECT systemMenu{};  // where a click opens the system menu: the icon, the band's full height
  RECT title{};
};
FrameLayout MeasureFrame(HWND w);

}  // namespace zt::skinlib
