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

class ChosenFont {
 public:
  ChosenFont() {
    std::wstring texts = ProgramTexts();
    bool made = false;
    font_ = FontThatSpells(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), texts.c_str(),
                           static_cast<int>(texts.size()), &made);
    if (made) owned_.reset(font_);
  }
  HFONT get() const { return font_; }

 private:
  HFONT font_ = nullptr;
  Font owned_;  // only a font made here; the stock one is nobody's to delete
};

}  // namespace

HFONT GuiFont() {
  static ChosenFont font;
  return font.get();
}

}  // namespace zt::app
