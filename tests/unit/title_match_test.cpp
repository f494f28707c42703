#include "lookup/title_match.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "丂" is 0x81 0x41: its second byte reads as 'A'. "啊" is 0xB0 0xA1.
const std::string kTrailA = "\x81\x41";
const std::string kAh = "\xB0\xA1";

TEST(TitleMatch, SearchStartsOnlyAtCharacterStarts) {
  struct Row {
    std::string text, pattern;
    bool found;
  };
  const Row rows[] = {
      {"abc", "", true},
      {"", "", true},
      {"", "a", false},
      {"abc", "abc", true},
      {"abc", "bc", true},
      {"abc", "abcd", false},
      {"abc", "B", false},
      {kTrailA, "A", false},
      {"\x80\x41", "A", false},  // 0x80 starts a two-byte character too
      {kTrailA + "A", "A", true},
      {"A" + kTrailA, "A", true},
      {kTrailA, kTrailA, true},
      {kAh + kAh, "\xA1\xB0", false},
      {kAh + kAh, kAh, true},
      {"x" + kAh + kAh, kAh + kAh, true},
      // A lead byte alone at the end is still a start of its own.
      {"ab\x81", "\x81", true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(zt::ContainsAtCharStart(r.text, r.pattern), r.found) << "'" << r.text << "' / '" << r.pattern << "'";
  }
}

TEST(TitleMatch, ApostrophesAnchorThePatternToTheTitlesEnds) {
  struct Row {
    std::string title, pattern;
    bool match;
  };
  const Row rows[] = {
      {"Alpha Beta", "Beta", true},
      {"Alpha Beta", "Alpha", true},
      {"Alpha Beta", "ha B", true},
      {"Alpha Beta", "beta", false},
      {"Alpha Beta", "'Alpha", true},
      {"Alpha Beta", "'Beta", false},
      {"Alpha Beta", "Beta'", true},
      {"Alpha Beta", "Alpha'", false},
      {"Alpha Beta", "'Alpha Beta'", true},
      {"Alpha Beta", "'Alpha'", false},
      {"Beta", "'Beta'", true},
      {"Beta", "''", false},
      {"", "''", true},
      {"", "'", true},
      {"Anything", "'", true},
      {"", "a", false},
      // An apostrophe of the title counts like any byte.
      {"Gamma'Delta", "'Gamma'", true},
      {"Gamma'Delta", "a'D", true},
      {"Gamma'Delta", "'Delta'", true},
      {kTrailA, "A'", false},
      {kTrailA, "'" + kTrailA + "'", true},
      {"提示窗口", "窗口'", true},
      {"提示窗口", "'窗口", false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(zt::TitleMatches(r.title, r.pattern), r.match) << "'" << r.title << "' / '" << r.pattern << "'";
  }
}

TEST(TitleMatch, ImageNamesIgnoreOnlyAsciiLetterCase) {
  struct Row {
    std::string a, b;
    bool same;
  };
  const Row rows[] = {
      {"HD-Frontend.exe", "hd-frontend.exe", true},
      {"HD-Frontend.exe", "HD-FRONTEND.EXE", true},
      {"HD-Frontend.exe", "HD-Frontend.ex", false},
      {"HD-Frontend.exe", "HD-Frontend.exe ", false},
      {"HD_Frontend.exe", "HD-Frontend.exe", false},
      {"@[`{", "@[`{", true},
      {"@", "`", false},  // 0x40 and 0x60 are 32 apart but not letters
      {"[", "{", false},
      {"", "", true},
      // The second byte of a two-byte character is not a letter, whatever it looks like.
      {kTrailA + ".exe", "\x81\x61.exe", false},
      {"\x80\x41.exe", "\x80\x61.exe", false},  // from 0x80 on
      {kTrailA + "A.exe", kTrailA + "a.exe", true},
      {"A" + kTrailA, "a" + kTrailA, true},
      {"提示A.EXE", "提示a.exe", true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(zt::SameImageName(r.a, r.b), r.same) << "'" << r.a << "' / '" << r.b << "'";
    EXPECT_EQ(zt::SameImageName(r.b, r.a), r.same) << "'" << r.b << "' / '" << r.a << "'";
  }
}

}  // namespace
