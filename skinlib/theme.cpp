#include "skinlib/theme.h"

#include "base/font_face.h"

namespace zt::skinlib {
namespace {

std::unique_ptr<Theme> g_current;

// Latin and Chinese: what the texts of the windows this library skins are written in.
constexpr wchar_t kSample[] = L"Aa0 中文提示";

// The font itself when its face has the sample's glyphs, else one like it whose face has.
Font Spelling(Font font) {
  const int length = static_cast<int>(sizeof kSample / sizeof kSample[0]) - 1;
  Font other = FontThatSpells(font.get(), kSample, length);
  return other ? std::move(other) : std::move(font);
}

// Wide, as the text font below: a Chinese face name need not survive the ANSI code page.
Font MakeCaptionFont(LONG weight) {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  LOGFONTW lf{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
    lf = m.lfCaptionFont;
  } else {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  }
  lf.lfWeight = weight;
  return Spelling(Font(CreateFontIndirectW(&lf)));
}

// For texts whose own font lacks their glyphs.
Font MakeTextFont() {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof m.lfMessageFont, &m.lfMessageFont);
  }
  return Spelling(Font(CreateFontIndirectW(&m.lfMessageFont)));
}

}  // namespace

std::unique_ptr<Theme> Theme::Create(const SkinValues& v) {
  std::unique_ptr<Theme> t(new Theme(v));
  t->face_ = Brush(CreateSolidBrush(ToColorRef(v.face)));
  t->edit_ = Brush(CreateSolidBrush(ToColorRef(v.editBackground)));
  t->box_ = Brush(CreateSolidBrush(ToColorRef(v.boxBackground)));
  t->footer_ = Brush(CreateSolidBrush(ToColorRef(v.boxFooter)));
  // A heavier face than the body text reads as a title. CJK fonts rarely carry a real bold, and
  // the system's thickened one blots their glyphs, so CJK captions take the normal weight.
  t->captionFont_ = MakeCaptionFont(FW_SEMIBOLD);
  t->captionFontPlain_ = MakeCaptionFont(FW_NORMAL);
  t->textFont_ = MakeTextFont();
  if (!t->face_ || !t->edit_ || !t->box_ || !t->footer_ || !t->captionFont_ || !t->captionFontPlain_ || !t->textFont_)
    return nullptr;
  return t;
}

const Theme* CurrentTheme() { return g_current.get(); }

std::unique_ptr<Theme> ReplaceTheme(std::unique_ptr<Theme> theme) {
  std::unique_ptr<Theme> old = std::move(g_current);
  g_current = std::move(theme);
  return old;
}

}  // namespace zt::skinlib
