// Paints the stand-in window from a ViewState, through an off-screen buffer so it never flickers.
#pragma once

#include <windows.h>

#include <string>

#include "demo/view_state.h"
#include "base/handles.h"

namespace zt::demo {

class Painter {
 public:
  Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // logStatus is the footer's account of the log file.
  void Paint(HWND w, HDC target, const ViewState& s, const std::string& logStatus);

 private:
  void DrawCanvas(HDC dc, const RECT& area);
  void DrawHeader(HDC dc, const RECT& area, const ViewState& s);
  void DrawRecent(HDC dc, int x, int y, const ViewState& s);
  void DrawMarkers(HDC dc, const RECT& client, const ViewState& s);
  void DrawAwaited(HDC dc, const RECT& client);
  void DrawFooter(HDC dc, const RECT& area, const std::string& logStatus);

  Font uiSmall_, ui_, uiBold_, title_, number_, mono_;
  Bitmap buffer_;
  int bufferWidth_ = 0, bufferHeight_ = 0;
};

}  // namespace zt::demo
