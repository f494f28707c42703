// A font for Chinese and Latin text where the system's default face has only one of them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/font_face.h"

using zt::FontSpells;
using zt::FontThatSpells;

namespace {

class FontFace : public testing::Test {
 protected:
  ~FontFace() override {
    for (HFONT f : fonts_) DeleteObject(f);
    DeleteDC(dc_);
  }
  HFONT Make(const wchar_t* face, BYTE charset, int height, int weight) {
    HFONT f = CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, 0, 0, 0, 0, face);
    fonts_.push_back(f);
    return f;
  }
  HDC dc_ = CreateCompatibleDC(nullptr);
  std::vector<HFONT> fonts_;
};

constexpr wchar_t kTexts[] = L"Zelvotap   By\uFF1ATolvey \u8BBE\u7F6E \u5B8C\u6210\r\n";
constexpr int kLength = static_cast<int>(sizeof kTexts / sizeof kTexts[0]) - 1;

}  // namespace

TEST_F(FontFace, AFaceWithoutChineseIsReplacedBySizeAndWeight) {
  // Western faces: Latin letters only, as the default fonts of a system in code page 1252.
  HFONT latin = Make(L"Liberation Sans", ANSI_CHARSET, -13, FW_SEMIBOLD);
  if (FontSpells(dc_, latin, kTexts, kLength)) GTEST_SKIP() << "the western face here has Chinese glyphs";
  zt::Font made = FontThatSpells(latin, kTexts, kLength);
  ASSERT_TRUE(made) << "a font of its own";
  HFONT chosen = made.get();
  EXPECT_TRUE(FontSpells(dc_, chosen, kTexts, kLength));
  LOGFONTW a{}, b{};
  GetObjectW(latin, sizeof a, &a);
  GetObjectW(chosen, sizeof b, &b);
  EXPECT_EQ(b.lfHeight, a.lfHeight);
  EXPECT_EQ(b.lfWeight, a.lfWeight);
  // The system's own pick comes first: the same face name, asked for the Chinese character
  // set, which the font mapper answers with a face that has it.
  EXPECT_STREQ(b.lfFaceName, a.lfFaceName);
  EXPECT_EQ(b.lfCharSet, GB2312_CHARSET);
}

TEST_F(FontFace, AFaceThatSpellsOrATextNoFaceSpellsKeepsTheFont) {
  HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  ASSERT_TRUE(FontSpells(dc_, gui, kTexts, kLength)) << "the test prefix runs in code page 936";
  EXPECT_FALSE(FontThatSpells(gui, kTexts, kLength)) << "no font of its own: the base serves";

  const wchar_t nothing[] = L"\uFFFF";  // a noncharacter: no face has it
  EXPECT_FALSE(FontSpells(dc_, gui, nothing, 1));
  EXPECT_FALSE(FontThatSpells(gui, nothing, 1));
  EXPECT_NE(GetObjectType(gui), 0u) << "the base is left alone";
}
