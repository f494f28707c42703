// Text that the system itself draws, read from the screen: a font without a glyph for a
// character draws its missing-glyph box, a hollow rectangle, in the character's place. WM_GETTEXT
// reads right all the same, so only the pixels show it.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/pump.h"
#include "tests/support/win_test.h"

namespace zt::test {

struct TextPieces {
  int pieces = 0;  // drawn at all
  int boxes = 0;   // drawn as hollow rectangles
};

// The pieces of text inside r (coordinates of the capture). The commonest colour in r is the
// background; a line of text is a run of rows with ink, a piece a run of columns with ink
// within its line.
inline TextPieces PiecesOfText(const Capture& c, RECT r) {
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, c.width);
  r.bottom = std::min<LONG>(r.bottom, c.height);
  TextPieces found;
  if (r.right <= r.left || r.bottom <= r.top) return found;
  std::map<COLORREF, int> seen;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) ++seen[c.at(x, y)];
  const COLORREF bg =
      std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  auto ink = [&](int x, int y) {
    const COLORREF p = c.at(x, y);
    return std::max({std::abs(GetRValue(p) - GetRValue(bg)), std::abs(GetGValue(p) - GetGValue(bg)),
                     std::abs(GetBValue(p) - GetBValue(bg))}) > 40;
  };
  auto rowHasInk = [&](int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      if (ink(x, y)) return true;
    return false;
  };
  auto columnHasInk = [&](int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      if (ink(x, y)) return true;
    return false;
  };
  for (int y = r.top; y < r.bottom;) {
    if (!rowHasInk(y, r.left, r.right)) {
      ++y;
      continue;
    }
    const int lineTop = y;
    while (y < r.bottom && rowHasInk(y, r.left, r.right)) ++y;
    const int lineBottom = y;
    for (int x = r.left; x < r.right;) {
      if (!columnHasInk(x, lineTop, lineBottom)) {
        ++x;
        continue;
      }
      const int left = x;
      while (x < r.right && columnHasInk(x, lineTop, lineBottom)) ++x;
      const int right = x;
      ++found.pieces;
      int top = lineTop, bottom = lineBottom;
      while (!rowHasInk(top, left, right)) ++top;
      while (!rowHasInk(bottom - 1, left, right)) --bottom;
      if (right - left < 4 || bottom - top < 6) continue;
      // Its edges inked (but for the corners, which smoothing may leave faint), inside it nothing.
      bool hollow = true;
      for (int px = left + 1; px < right - 1 && hollow; ++px) hollow = ink(px, top) && ink(px, bottom - 1);
      for (int py = top + 1; py < bottom - 1 && hollow; ++py) hollow = ink(left, py) && ink(right - 1, py);
      for (int py = top + 1; py < bottom - 1 && hollow; ++py)
        for (int px = left + 1; px < right - 1 && hollow; ++px) hollow = !ink(px, py);
      if (hollow) ++found.boxes;
    }
  }
  return found;
}

// Whether the close button in the right end of a caption band shows its cross: the system draws
// it as a glyph of the symbol font Marlett, and where that font is missing the glyph's letter,
// an "r", in another face. The cross is its own mirror image; the letter is not. The button is
// where the button face's colour is in the area given; its edges are left out.
inline testing::AssertionResult ShowsCloseCross(const Capture& c, RECT band) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  RECT button{c.width, c.height, 0, 0};
  for (int y = std::max<LONG>(band.top, 0); y < std::min<LONG>(band.bottom, c.height); ++y)
    for (int x = std::max<LONG>(band.left, 0); x < std::min<LONG>(band.right, c.width); ++x)
      if (c.at(x, y) == face) {
        button.left = std::min<LONG>(button.left, x);
        button.top = std::min<LONG>(button.top, y);
        button.right = std::max<LONG>(button.right, x + 1);
        button.bottom = std::max<LONG>(button.bottom, y + 1);
      }
  if (button.right - button.left < 6 || button.bottom - button.top < 6)
    return testing::AssertionFailure() << "no close button in the caption";
  InflateRect(&button, -2, -2);
  // The glyph in the buttons' text colour; the edges' shadow is lighter.
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  auto ink = [&](int x, int y) {
    const COLORREF p = c.at(x, y);
    return std::abs(GetRValue(p) - GetRValue(text)) + std::abs(GetGValue(p) - GetGValue(text)) +
               std::abs(GetBValue(p) - GetBValue(text)) < 240;
  };
  RECT glyph{button.right, button.bottom, button.left, button.top};
  for (int y = button.top; y < button.bottom; ++y)
    for (int x = button.left; x < button.right; ++x)
      if (ink(x, y)) {
        glyph.left = std::min<LONG>(glyph.left, x);
        glyph.top = std::min<LONG>(glyph.top, y);
        glyph.right = std::max<LONG>(glyph.right, x + 1);
        glyph.bottom = std::max<LONG>(glyph.bottom, y + 1);
      }
  if (glyph.right <= glyph.left) return testing::AssertionFailure() << "the close button shows nothing";
  int inked = 0, mirrored = 0;
  for (int y = glyph.top; y < glyph.bottom; ++y)
    for (int x = glyph.left; x < glyph.right; ++x) {
      if (!ink(x, y)) continue;
      ++inked;
      if (ink(glyph.left + glyph.right - 1 - x, y)) ++mirrored;
    }
  if (glyph.right - glyph.left < 4 || glyph.bottom - glyph.top < 4 || mirrored * 10 < inked * 8)
    return testing::AssertionFailure() << "the close button shows a glyph that is not its own mirror image (" << mirrored
                                       << " of " << inked << " pixels mirrored, " << glyph.right - glyph.left << " x "
                                       << glyph.bottom - glyph.top << "): a letter, not the cross";
  return testing::AssertionSuccess();
}

// A rectangle of a child window in the coordinates of its top-level window's capture.
inline RECT RectInCapture(HWND top, HWND child) {
  RECT t, r;
  GetWindowRect(top, &t);
  GetWindowRect(child, &r);
  OffsetRect(&r, -t.left, -t.top);
  return r;
}

// The box the system draws for a message (the fatal error box, before any skin): its caption,
// its text and its button's text, drawn, with no missing-glyph box anywhere, and the cross on
// its close button.
inline void ExpectSystemBoxDrawsEveryGlyph(HWND box, int textId) {
  HWND text = GetDlgItem(box, textId), ok = GetDlgItem(box, IDOK);
  ASSERT_TRUE(text && ok);
  RECT client, frame;
  GetClientRect(box, &client);
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
  GetWindowRect(box, &frame);
  const int clientTop = client.top - frame.top, border = client.left - frame.left;
  // The caption's text, left of its buttons (which take less than a third), and the button's
  // text, inside its edges and its focus rectangle.
  const RECT caption{border, border, (frame.right - frame.left) * 2 / 3, clientTop - 1};
  RECT face = RectInCapture(box, ok);
  InflateRect(&face, -5, -5);
  const struct {
    const char* part;
    RECT r;
  } parts[] = {{"caption", caption}, {"text", RectInCapture(box, text)}, {"button", face}};
  TextPieces seen[3];
  // Once every part is painted.
  EXPECT_TRUE(WaitUntil([&] {
    const Capture shot = CaptureWindow(box);
    bool drawn = true;
    for (int i = 0; i < 3; ++i) {
      seen[i] = PiecesOfText(shot, parts[i].r);
      drawn = drawn && seen[i].pieces > 0;
    }
    return drawn;
  })) << "the box's texts were not drawn: " << seen[0].pieces << ", " << seen[1].pieces << " and " << seen[2].pieces
       << " pieces; caption band " << caption.left << "," << caption.top << " to " << caption.right << ","
       << caption.bottom;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i].boxes, 0) << parts[i].part << ": " << seen[i].boxes << " of " << seen[i].pieces
                                << " pieces are missing-glyph boxes";
  }
  // The close button: the last of the caption's buttons, each SM_CXSIZE wide at most.
  const int right = frame.right - frame.left - border;
  EXPECT_TRUE(ShowsCloseCross(CaptureWindow(box), RECT{right - GetSystemMetrics(SM_CXSIZE) - 2, border, right, clientTop}));
}

}  // namespace zt::test
