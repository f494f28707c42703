#include "skinlib/theme.h"

namespace skin {
namespace {

std::unique_ptr<Theme> g_current;

Font MakeCaptionFont(LONG weight) {
  NONCLIENTMETRICSA m{};
  m.cbSize = sizeof m;
  LOGFONTA lf{};
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
    lf = m.lfCaptionFont;
  } else {
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  }
  lf.lfWeight = weight;
  return Font(CreateFontIndirectA(&lf));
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
  if (!t->face_ || !t->edit_ || !t->box_ || !t->footer_ || !t->captionFont_ || !t->captionFontPlain_) return nullptr;
  return t;
}

const Theme* CurrentTheme() { return g_current.get(); }

std::unique_ptr<Theme> ReplaceTheme(std::unique_ptr<Theme> theme) {
  std::unique_ptr<Theme> old = std::move(g_current);
  g_current = std::move(theme);
  return old;
}

}  // namespace skin
