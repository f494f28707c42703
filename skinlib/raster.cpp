/*
 * Software drawing into a 32-bit pixel buffer. The antialiased routines walk the pixels a shape
 * can touch, turn the distance from each pixel's centre to the edge into a coverage from 0 to 1,
 * and blend the colour in by that share. FillBox and DotBox write whole pixels instead. Blend
 * checks no coordinates, so its callers must clip their loops first.
 */
#include "skinlib/raster.h"

#include <algorithm>
#include <cmath>

namespace zt::skinlib {
namespace {

Box Clip(const Surface& s, Box b) {
  return {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, s.width), std::min(b.bottom, s.height)};
}

void Blend(Surface& s, int x, int y, Color c, float coverage) {
  if (coverage <= 0.0f) return;
  std::uint32_t& p = s.pixels[y * s.width + x];
  if (coverage >= 1.0f) {
    p = c;
    return;
  }
  p = Mix(p & 0xFFFFFF, c, static_cast<int>(coverage * 256.0f + 0.5f));
}

// Signed distance from a pixel centre to the shape's edge: negative inside.
float Distance(const Shape& sh, float px, float py) {
  const Box& b = sh.box;
  float cx = (b.left + b.right) * 0.5f, cy = (b.top + b.bottom) * 0.5f;
  float hw = b.width() * 0.5f, hh = b.height() * 0.5f;
  float r = py < cy ? sh.topRadius : sh.bottomRadius;
  // Capped so opposite arcs cannot overlap: a 20 by 10 box with radius 8 uses 5.
  r = std::min(r, std::min(hw, hh));
  // Offsets from the corner arc's centre. Both positive means the pixel lies in a corner and the
  // hypotenuse counts; otherwise the larger one gives the distance to a straight side.
  float qx = std::fabs(px - cx) - (hw - r);
  float qy = std::fabs(py - cy) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A ramp one pixel wide, centred on the edge: distance -0.5 gives 1, 0 gives 0.5, 0.5 gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

Color Mix(Color a, Color b, int amount) {
  amount = std::clamp(amount, 0, 256);
  auto ch = [&](int shift) {
    int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return static_cast<Color>((x * (256 - amount) + y * amount) >> 8) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

void FillBox(Surface& s, Box b, Color c) {
  b = Clip(s, b);
  for (int y = b.top; y < b.bottom; ++y)
    std::fill(s.pixels + y * s.width + b.left, s.pixels + y * s.width + b.right, c);
}

void FillShape(Surface& s, const Shape& sh, Color top, Color bottom) {
  Box b = Clip(s, sh.box);
  float h = static_cast<float>(std::max(sh.box.height(), 1));
  float corner = std::max(sh.topRadius, sh.bottomRadius) + 1.0f;
  for (int y = b.top; y < b.bottom; ++y) {
    // Measured from the unclipped box, so a partly hidden shape keeps its gradient. Row centres
    // are sampled: four rows mix at 32, 96, 160 and 224.
    Color row = Mix(top, bottom, static_cast<int>((y - sh.box.top + 0.5f) / h * 256.0f));
    bool nearEdgeRow = y < sh.box.top + corner || y >= sh.box.bottom - corner;
    for (int x = b.left; x < b.right; ++x) {
      // Farther in than the radius plus a pixel, coverage is surely full, which saves the square
      // root.
      bool nearEdge = nearEdgeRow || x < sh.box.left + corner || x >= sh.box.right - corner;
      Blend(s, x, y, row, nearEdge ? Coverage(Distance(sh, x + 0.5f, y + 0.5f)) : 1.0f);
    }
  }
}

void StrokeShape(Surface& s, const Shape& sh, float width, Color c) {
  Box b = Clip(s, sh.box);
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = b.left; x < b.right; ++x) {
      // With width 1, the outermost pixels (d = -0.5) get full coverage and the next ones in (d =
      // -1.5) none.
      float d = Distance(sh, x + 0.5f, y + 0.5f);
      // Inside the outer edge and outside the inner one.
      float cov = std::min(Coverage(d), Coverage(-d - width));
      Blend(s, x, y, c, cov);
    }
  }
}

void StrokeLine(Surface& s, float x0, float y0, float x1, float y1, float width, Color c) {
  float half = width * 0.5f;
  Box b = Clip(s, {static_cast<int>(std::floor(std::min(x0, x1) - half - 1)),
                   static_cast<int>(std::floor(std::min(y0, y1) - half - 1)),
                   static_cast<int>(std::ceil(std::max(x0, x1) + half + 1)),
                   static_cast<int>(std::ceil(std::max(y0, y1) + half + 1))});
  float dx = x1 - x0, dy = y1 - y0;
  float len2 = dx * dx + dy * dy;
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = b.left; x < b.right; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Position of the nearest point along the segment. Clamping it rounds the ends, and a
      // zero-length line becomes a dot.
      float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
      float ex = px - t * dx, ey = py - t * dy;
      Blend(s, x, y, c, Coverage(std::sqrt(ex * ex + ey * ey) - half));
    }
  }
}

void DotBox(Surface& s, Box b, Color c) {
  auto dot = [&](int x, int y) {
    // Tested per dot, since clipping the box would draw a false edge along the surface's border.
    if (x >= 0 && y >= 0 && x < s.width && y < s.height && ((x + y) & 1) == 0) s.pixels[y * s.width + x] = c;
  };
  for (int x = b.left; x < b.right; ++x) {
    dot(x, b.top);
    dot(x, b.bottom - 1);
  }
  for (int y = b.top; y < b.bottom; ++y) {
    dot(b.left, y);
    dot(b.right - 1, y);
  }
}

}  // namespace zt::skinlib
