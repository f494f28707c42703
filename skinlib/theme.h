// The skin in force: its values and the GDI objects made from them once per attach.
#pragma once

#include <windows.h>

#include <memory>

#include "skinlib/gdi.h"
#include "skinlib/raster.h"
#include "skinlib/skin_file.h"

namespace zt::skinlib {

// The skin's caption band, below the top border, at 96 DPI: what its icon, title and close
// button are drawn for, whatever height the system's captions have (an accessibility setting
// can make those twice as tall, and a window laid out for its outer size would lose the
// bottom of its client area).
constexpr int kCaptionBand = 19;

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
  // The system's caption face, at most as tall as the skin's band holds (at the system's DPI).
  HFONT captionFont() const { return captionFont_.get(); }
  // The same face at its normal weight, for captions in CJK characters.
  HFONT captionFontPlain() const { return captionFontPlain_.get(); }
  // After a change of the system's metrics: the caption fonts made again when the system's
  // caption font changed. True when they were.
  bool FollowCaptionFont();
  // Latin and Chinese, for a text whose own font lacks its glyphs.
  HFONT textFont() const { return textFont_.get(); }

 private:
  explicit Theme(const SkinValues& v) : values_(v) {}
  bool MakeCaptionFonts(const LOGFONTW& system);

  SkinValues values_;
  LOGFONTW captionSource_{};  // the system's caption font the caption fonts were made from
  Brush face_, edit_, box_, footer_;
  Font captionFont_, captionFontPlain_, textFont_;
};

// Null until a skin has been attached. Painting happens on the thread that attached.
const Theme* CurrentTheme();
// The same, for following the system's metrics.
Theme* CurrentThemeToChange();
// Makes the theme current and hands back the one it replaces.
std::unique_ptr<Theme> ReplaceTheme(std::unique_ptr<Theme> theme);

}  // namespace zt::skinlib
