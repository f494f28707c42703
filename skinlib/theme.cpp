#include "skinlib/theme.h"

#include <cstring>

#include "base/font_face.h"
#include "skinlib/skin_scale.h"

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
LOGFONTW SystemCaptionFont() {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  LOGFONTW lf{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
    lf = m.lfCaptionFont;
  } else {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  }
  return lf;
}

int CellHeight(HFONT font) {
  WindowDc screen(nullptr, false);
  TEXTMETRICW tm{};
  if (!screen.get()) return 0;
  Selection chosen(screen.get(), font);
  return GetTextMetricsW(screen.get(), &tm) ? tm.tmHeight : 0;
}

// The system's caption face, no taller than the skin's band: the band keeps its height whatever
// the system's captions have, and a larger caption font would lose the title's ends and the
// tops and bottoms of its glyphs. A caption font that fits stays as the user chose it.
Font MakeCaptionFont(LOGFONTW lf, LONG weight) {
  lf.lfWeight = weight;
  Font font = Spelling(Font(CreateFontIndirectW(&lf)));
  const int room = Px(kCaptionBand - 4, SystemDpi());  // two pixels above and below the cell
  if (!font || CellHeight(font.get()) <= room) return font;
  LOGFONTW fitted{};
  if (!GetObjectW(font.get(), sizeof fitted, &fitted)) return font;
  fitted.lfHeight = room;  // positive: the cell's height, not the characters'
  fitted.lfWidth = 0;
  Font smaller(CreateFontIndirectW(&fitted));
  return smaller ? std::move(smaller) : std::move(font);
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
  t->textFont_ = MakeTextFont();
  if (!t->MakeCaptionFonts(SystemCaptionFont()) || !t->face_ || !t->edit_ || !t->box_ || !t->footer_ || !t->textFont_)
    return nullptr;
  return t;
}

bool Theme::MakeCaptionFonts(const LOGFONTW& system) {
  // A heavier face than the body text reads as a title. CJK fonts rarely carry a real bold, and
  // the system's thickened one blots their glyphs, so CJK captions take the normal weight.
  Font bold = MakeCaptionFont(system, FW_SEMIBOLD), plain = MakeCaptionFont(system, FW_NORMAL);
  if (!bold || !plain) return false;
  // Only this thread paints with them, and none is selected anywhere between messages.
  captionFont_ = std::move(bold);
  captionFontPlain_ = std::move(plain);
  captionSource_ = system;
  return true;
}

bool Theme::FollowCaptionFont() {
  const LOGFONTW system = SystemCaptionFont();
  if (!std::memcmp(&system, &captionSource_, sizeof system)) return false;
  return MakeCaptionFonts(system);
}

const Theme* CurrentTheme() { return g_current.get(); }
Theme* CurrentThemeToChange() { return g_current.get(); }

std::unique_ptr<Theme> ReplaceTheme(std::unique_ptr<Theme> theme) {
  std::unique_ptr<Theme> old = std::move(g_current);
  g_current = std::move(theme);
  return old;
}

}  // namespace zt::skinlib
