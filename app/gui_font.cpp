#include "app/gui_font.h"

#include <string>

#include "app/click_run.h"
#include "app/layout.h"
#include "runtime/font_face.h"
#include "runtime/wide_text.h"

namespace zt::app {
namespace {

// Every character the window can show: the caption, the layout's texts, the elapsed time.
std::wstring ProgramTexts() {
  std::string all = kMainCaption;
  for (const ControlSpec& s : kLayout) all += s.text;
  all += ElapsedLabelText(-1234567890);
  return Cp936ToWide(all);
}

class ChosenFont {
 public:
  ChosenFont() {
    std::wstring texts = ProgramTexts();
    font_ = FontThatSpells(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), texts.c_str(),
                           static_cast<int>(texts.size()), &made_);
  }
  ~ChosenFont() {
    if (made_) DeleteObject(font_);
  }
  ChosenFont(const ChosenFont&) = delete;
  ChosenFont& operator=(const ChosenFont&) = delete;
  HFONT get() const { return font_; }

 private:
  HFONT font_ = nullptr;
  bool made_ = false;
};

}  // namespace

HFONT GuiFont() {
  static ChosenFont font;
  return font.get();
}

}  // namespace zt::app
