// Which captions count as CJK text and so keep the caption font's plain weight.
#include "skinlib/cjk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One CJK character anywhere is enough, as in "Run 完"; full-width forms such as U+FF1A don't
// count, though the ideographic full stop U+3002 does.
TEST(CaptionText, CjkCharactersAreFoundAndFullWidthPunctuationIsNot) {
  const struct {
    const char* what;
    // UTF-16 units: the pair D840 DC00 is one character, U+20000, passed with length 2.
    std::wstring text;
    bool cjk;
  } cases[] = {
      {"empty", L"", false},
      {"Latin", L"Zelvotap", false},
      {"Latin with a full-width colon", L"Zelvotap   By\xFF1ATolvey", false},
      {"full-width Latin letters", L"\xFF21\xFF22", false},
      {"the box title", L"\x63D0\x793A", true},                  // 提示
      {"one ideograph after Latin", L"Run \x5B8C", true},        // 完
      {"ideographic full stop", L"\x3002", true},
      {"kana", L"\x30AB\x30CA", true},
      {"hangul", L"\xD55C\xAE00", true},
      {"an ideograph beyond the basic plane", L"\xD840\xDC00", true},
      {"Greek and Cyrillic", L"\x03A9\x0416", false},
  };
  // The length is passed explicitly, so the empty row checks length 0; a failing row doesn't stop
  // the later ones.
  for (const auto& c : cases)
    EXPECT_EQ(zt::skinlib::ContainsCjk(c.text.data(), static_cast<int>(c.text.size())), c.cjk) << c.what;
}

}  // namespace
