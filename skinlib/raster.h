// Antialiased shapes drawn straight into a 32-bit pixel buffer (the layout of a top-down DIB
// section: one 0x00RRGGBB word per pixel). GDI's own round shapes are jagged; these blend
// their edges into what is already there. No windows.h here.
#pragma once

#include <cstdint>

namespace zt::skinlib {

using Color = std::uint32_t;  // 0x00RRGGBB

constexpr Color MakeColor(int r, int g, int b) {
  return (static_cast<Color>(r) << 16) | (static_cast<Color>(g) << 8) | static_cast<Color>(b);
}
constexpr int RedOf(Color c) { return (c >> 16) & 0xFF; }
constexpr int GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Color c) { return c & 0xFF; }

// amount 0 gives a, 256 gives b.
Color Mix(Color a, Color b, int amount);

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  Color at(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
};

// A box with rounded corners; the top pair and the bottom pair may differ (a window has
// rounded top corners only).
struct Shape {
  Box box;
  float topRadius = 0;
  float bottomRadius = 0;
};

void FillBox(Surface& s, Box b, Color c);
// Fills the shape with a vertical gradient from top to bottom over the shape's own height.
void FillShape(Surface& s, const Shape& shape, Color top, Color bottom);
// A border of the given width along the shape's edge, inside it.
void StrokeShape(Surface& s, const Shape& shape, float width, Color c);
// A straight stroke with round ends; coordinates are pixel-edge based (pixel x spans x..x+1).
void StrokeLine(Surface& s, float x0, float y0, float x1, float y1, float width, Color c);
// A dotted rectangle outline, one pixel wide, every other pixel set.
void DotBox(Surface& s, Box b, Color c);

}  // namespace zt::skinlib
