// The canvas every painter draws into; the handle owners come from the shared bottom layer.
#pragma once

#include <windows.h>

#include "base/handles.h"
#include "skinlib/raster.h"

namespace zt::skinlib {

// The off-screen picture every painter draws into before one BitBlt to the screen: a memory
// DC over a 32-bit top-down DIB whose pixels the raster functions write directly.
class Canvas {
 public:
  Canvas(HDC reference, int width, int height)
      : width_(width),
        height_(height),
        bmp_(TopDownDib(reference, width, height, &bits_)),
        dc_(bmp_ ? CreateCompatibleDC(reference) : nullptr),
        picture_(dc_.get(), dc_ ? bmp_.get() : nullptr) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool ok() const { return dc_ && bits_ != nullptr; }
  HDC dc() const { return dc_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // GDI may still hold drawing in its queue; flush before touching pixels.
  Surface surface() const {
    GdiFlush();
    return {static_cast<std::uint32_t*>(bits_), width_, height_};
  }
  void CopyTo(HDC target, int x = 0, int y = 0) const {
    BitBlt(target, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
  }

 private:
  static HBITMAP TopDownDib(HDC reference, int width, int height, void** bits) {
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    return CreateDIBSection(reference, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
  }

  int width_, height_;
  void* bits_ = nullptr;  // set while bmp_ is made, so it comes first
  // Destroyed in reverse: the bitmap is selected out before the DC goes, and deleted last.
  Bitmap bmp_;
  MemoryDc dc_;
  Selection picture_;
};

}  // namespace zt::skinlib
