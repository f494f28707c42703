#include "app/gui_font.h"

#include <string>

#include "app/layout.h"
#include "base/font_face.h"
#include "base/handles.h"
#include "base/wide_text.h"

namespace zt::app {
namespace {

// The caption and the layout's texts, and the digits of the elapsed time: a face with these
// Chinese characters has every other one of the program's texts as well.
std::wstring ProgramTexts() {
  std::string all = kMainCaption;
  for (const ControlSpec& s : kLayout) all += s.text;
  all += "-0123456789";
  return Cp936ToWide(all);
}

}  // namespace

GuiFont::GuiFont() : stock_(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {
  std::wstring texts = ProgramTexts();
  made_ = FontThatSpells(stock_, texts.c_str(), static_cast<int>(texts.size()));
}

RECT ScaleRectToDpi(int x, int y, int width, int height, int dpi) {
  int left = ScaleToDpi(x, dpi), top = ScaleToDpi(y, dpi);
  return RECT{left, top, left + ScaleToDpi(width, dpi), top + ScaleToDpi(height, dpi)};
}

GuiFontAtDpi::GuiFontAtDpi(HFONT base, int dpi) : base_(base) {
  // A font that cannot be made leaves the stock one: too small beats nothing.
  scaled_ = ScaledFont(base, SystemDpi(), dpi);
}

}  // namespace zt::app
