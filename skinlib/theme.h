// The skin in force: its values and the GDI objects made from them once per attach.
#pragma once

#include <windows.h>

#include <memory>

#include "skinlib/gdi.h"
#include "skinlib/raster.h"
#include "skinlib/skin_file.h"

namespace zt::skinlib {

inline Color ToColor(const Rgb& c) { return MakeColor(c.r, c.g, c.b); }
inline COLORREF ToColorRef(const Rgb& c) { return RGB(c.r, c.g, c.b); }

class Theme {
 public:
  // Null when a GDI object cannot be made.
  static std::unique_ptr<Theme> Create(const SkinValues& values);

  const SkinValues& values() const { return values_; }
  HBRUSH face() const { return face_.get(); }
  HBRUSH edit() const { return edit_.get(); }
  HBRUSH box() const { return box_.get(); }
  HBRUSH footer() const { return footer_.get(); }
  HFONT captionFont() const { return captionFont_.get(); }
  // The same face at its normal weight, for captions in CJK characters.
  HFONT captionFontPlain() const { return captionFontPlain_.get(); }
  // Latin and Chinese, for a text whose own font lacks its glyphs.
  HFONT textFont() const { return textFont_.get(); }

 private:
  explicit Theme(const SkinValues& v) : values_(v) {}
  SkinValues values_;
  Brush face_, edit_, box_, footer_;
  Font captionFont_, captionFontPlain_, textFont_;
};

// Null until a skin has been attached. Painting happens on the thread that attached.
const Theme* CurrentTheme();
// Makes the theme current and hands back the one it replaces.
std::unique_ptr<Theme> ReplaceTheme(std::unique_ptr<Theme> theme);

}  // namespace zt::skinlib
