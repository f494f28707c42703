// The skin file reader over the shipped skins and over damaged or unusual files.
#include "skinlib/skin_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/folders.h"
#include "tests/support/win_test.h"

namespace {

using zt::skinlib::Gradient;
using zt::skinlib::Rgb;
using zt::skinlib::SkinValues;

// The size is passed along with the bytes, so a NUL inside the text reaches the reader instead of
// ending the file early.
bool Read(const std::string& text, SkinValues& out) {
  return zt::skinlib::ReadSkinFile(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

// A complete skin in the order a person would write it; every value differs from every other,
// so a key read into the wrong field shows. Tests edit single entries of it.
using Entries = std::vector<std::pair<std::string, std::string>>;
const Entries kBase = {
    {"name", "Test skin"},
    {"caption", "#0110a0 #0120B0"},
    {"captionInactive", "#0210a0 #0220B0"},
    {"captionText", "#0330c0"},
    {"captionTextInactive", "#0430c0"},
    {"frame", "#0530c0"},
    {"frameInactive", "#0630c0"},
    {"frameHighlight", "#0730c0"},
    {"cornerRadius", "7"},
    {"closeGlyph", "#0930c0"},
    {"closeGlyphHot", "#0A30c0"},
    {"closeHot", "#0B30c0"},
    {"closePressed", "#0C30c0"},
    {"face", "#0D30c0"},
    {"text", "#0E30c0"},
    {"button", "#0F10a0 #0F20B0"},
    {"buttonHot", "#1010a0 #1020B0"},
    {"buttonPressed", "#1110a0 #1120B0"},
    {"buttonBorder", "#1230c0"},
    {"buttonBorderHot", "#1330c0"},
    {"buttonBorderDefault", "#2030c0"},
    {"buttonText", "#1430c0"},
    {"buttonTextDisabled", "#1530c0"},
    {"buttonFaceDisabled", "#1630c0"},
    {"focusRing", "#1730c0"},
    {"buttonRadius", "5"},
    {"editBackground", "#1930c0"},
    {"editText", "#1A30c0"},
    {"editBorder", "#1B30c0"},
    {"editBorderFocused", "#1C30c0"},
    {"boxBackground", "#1D30c0"},
    {"boxText", "#1E30c0"},
    {"boxFooter", "#1F30c0"},  // a colour last: no prefix of it is a complete value
};

// What kBase must read as; change both together. "#0110a0 #0120B0" becomes a top of {0x01, 0x10,
// 0xA0} and a bottom of {0x01, 0x20, 0xB0}. Designated initializers have to follow the order in
// which the fields are declared.
const SkinValues kBaseValues = {
    .name = "Test skin",
    .caption = {{0x01, 0x10, 0xA0}, {0x01, 0x20, 0xB0}},
    .captionInactive = {{0x02, 0x10, 0xA0}, {0x02, 0x20, 0xB0}},
    .captionText = {0x03, 0x30, 0xC0},
    .captionTextInactive = {0x04, 0x30, 0xC0},
    .frame = {0x05, 0x30, 0xC0},
    .frameInactive = {0x06, 0x30, 0xC0},
    .frameHighlight = {0x07, 0x30, 0xC0},
    .cornerRadius = 7,
    .closeGlyph = {0x09, 0x30, 0xC0},
    .closeGlyphHot = {0x0A, 0x30, 0xC0},
    .closeHot = {0x0B, 0x30, 0xC0},
    .closePressed = {0x0C, 0x30, 0xC0},
    .face = {0x0D, 0x30, 0xC0},
    .text = {0x0E, 0x30, 0xC0},
    .button = {{0x0F, 0x10, 0xA0}, {0x0F, 0x20, 0xB0}},
    .buttonHot = {{0x10, 0x10, 0xA0}, {0x10, 0x20, 0xB0}},
    .buttonPressed = {{0x11, 0x10, 0xA0}, {0x11, 0x20, 0xB0}},
    .buttonBorder = {0x12, 0x30, 0xC0},
    .buttonBorderHot = {0x13, 0x30, 0xC0},
    .buttonBorderDefault = {0x20, 0x30, 0xC0},
    .buttonText = {0x14, 0x30, 0xC0},
    .buttonTextDisabled = {0x15, 0x30, 0xC0},
    .buttonFaceDisabled = {0x16, 0x30, 0xC0},
    .focusRing = {0x17, 0x30, 0xC0},
    .buttonRadius = 5,
    .editBackground = {0x19, 0x30, 0xC0},
    .editText = {0x1A, 0x30, 0xC0},
    .editBorder = {0x1B, 0x30, 0xC0},
    .editBorderFocused = {0x1C, 0x30, 0xC0},
    .boxBackground = {0x1D, 0x30, 0xC0},
    .boxText = {0x1E, 0x30, 0xC0},
    .boxFooter = {0x1F, 0x30, 0xC0},
};

// Puts the magic and version line first, then one line for each entry, such as "cornerRadius = 7".
// An empty value still gets its '=' sign.
std::string Render(const Entries& entries, const std::string& eol = "\n") {
  std::string s = ".SHE 1" + eol;
  for (const auto& [k, v] : entries) s += k + " = " + v + eol;
  return s;
}

// Lines of n different keys that no skin of today knows.
std::string UnknownKeys(int n) {
  std::string s;
  // The number makes each key different, since a repeated unknown key is rejected for a reason of
  // its own.
  for (int i = 1; i <= n; ++i) s += "future" + std::to_string(i) + " = 1\n";
  return s;
}

// Replaces the value in place if the key exists, so no known key is doubled by accident; otherwise
// the entry goes to the end of the file.
Entries With(std::string key, std::string value) {
  Entries e = kBase;
  for (auto& [k, v] : e) {
    if (k == key) {
      v = value;
      return e;
    }
  }
  e.emplace_back(std::move(key), std::move(value));
  return e;
}

// A key that kBase does not have gives back the whole list unchanged.
Entries Without(const std::string& key) {
  Entries e;
  for (const auto& kv : kBase) {
    if (kv.first != key) e.push_back(kv);
  }
  return e;
}

// What a reader must not touch when it rejects a file.
SkinValues Sentinel() {
  // These values differ from those in kBaseValues, so a field that a rejected file managed to set
  // shows up in the comparison.
  SkinValues s;
  s.name = "untouched";
  s.caption = {{1, 2, 3}, {4, 5, 6}};
  s.face = {7, 8, 9};
  s.cornerRadius = 11;
  return s;
}

TEST(SkinFileRead, CompleteFileGivesEveryValue) {
  // Starting from the sentinel shows that a successful read replaces everything: a field left over
  // from before would break the equality.
  SkinValues v = Sentinel();
  ASSERT_TRUE(Read(Render(kBase), v));
  EXPECT_TRUE(v == kBaseValues);  // hex digits in either case
}

// Layouts a person may write, all meaning the same skin as the plain file.
TEST(SkinFileRead, LayoutVariantsReadTheSame) {
  SkinValues plain;
  ASSERT_TRUE(Read(Render(kBase), plain));
  std::string noFinalNewline = Render(kBase);
  noFinalNewline.pop_back();
  std::string decorated = Render(kBase);
  // Inserted after the first newline, because the magic must stay on the first line.
  decorated.insert(decorated.find('\n') + 1,
                   "; a comment\n# another\n\n   \t\n\t; indented comment\n");
  std::string spaced = ".SHE\t1  \n";
  // Gives lines such as "face=#0D30c0" with a tab in front and a comment behind. The reader has to
  // cut the comment off names, numbers and colours alike, yet must not take the '#' of a colour
  // for the start of one.
  for (const auto& [k, v] : kBase) spaced += "\t" + k + "=" + v + "\t ; why this colour\n";

  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"CRLF line endings", Render(kBase, "\r\n")},
      {"last line without a newline", noFinalNewline},
      {"comments and blank lines", decorated},
      {"tabs, no spaces around '=', trailing comments", spaced},
      {"unknown keys", Render(With("shadowDepth", "3 px, soft = yes"))},
      {"128 different unknown keys", Render(kBase) + UnknownKeys(128)},
      {"exactly the size limit", [] {
         std::string s = Render(kBase);
         // The ';' and the newline take the 2 bytes subtracted here, so the file is exactly 64 *
         // 1024 bytes long.
         s += ";" + std::string(64 * 1024 - s.size() - 2, 'x') + "\n";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SkinValues v = Sentinel();
    EXPECT_TRUE(Read(c.text, v)) << c.what;
    EXPECT_TRUE(v == plain) << c.what;
  }
}

TEST(SkinFileRead, NameIsOptional) {
  SkinValues v = Sentinel();
  ASSERT_TRUE(Read(Render(Without("name")), v));
  EXPECT_EQ(v.name, "");
  EXPECT_EQ(v.face, kBaseValues.face);
  // The longest name there may be, 64 bytes, is read whole (one more is a fault).
  const std::string longest(64, 'n');
  ASSERT_TRUE(Read(Render(With("name", longest)), v));
  EXPECT_EQ(v.name.view(), longest);
}

// The corner radius is held to 0..12 and the button radius to 0..8. A number far too long for an
// int still goes to the nearer end, so the reader must not overflow or reject it.
TEST(SkinFileRead, IntegersAreClampedIntoRange) {
  const struct {
    const char* key;
    const char* value;
    int want;
  } cases[] = {
      {"cornerRadius", "0", 0},   {"cornerRadius", "12", 12},
      {"cornerRadius", "13", 12}, {"cornerRadius", "-5", 0},
      {"cornerRadius", "+7", 7},  {"cornerRadius", "99999999999999999999999", 12},
      {"buttonRadius", "8", 8},   {"buttonRadius", "9", 8},
      {"buttonRadius", "-1", 0},  {"buttonRadius", "-99999999999999999999999", 0},
  };
  for (const auto& c : cases) {
    SkinValues v;
    ASSERT_TRUE(Read(Render(With(c.key, c.value)), v)) << c.key << " = " << c.value;
    // The table holds both radii, so the key decides which field is compared.
    EXPECT_EQ(std::string(c.key) == "cornerRadius" ? v.cornerRadius : v.buttonRadius, c.want)
        << c.key << " = " << c.value;
  }
}

TEST(SkinFileRead, MalformedFilesAreRejectedWhole) {
  const std::string good = Render(kBase);
  // Begins with the newline itself, so a case can put any first line of its own in front of it.
  const std::string body = good.substr(good.find('\n'));  // everything after ".SHE 1"
  // Changes the first occurrence only. The text must be present: if find returned npos, replace
  // would throw.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // Apart from the first two, each case spoils one thing in an otherwise complete file, so a
  // rejection can be put down to that one thing. Some stand just past what the layout test
  // accepts: 129 unknown keys against 128, and a file 2 bytes over the size limit. The NUL case
  // gives its length of 6, as the literal would otherwise end at the zero byte.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"magic only", ".SHE 1\n"},
      {"wrong magic", ".SHF 1" + body},
      {"magic without its dot", "SHE 1" + body},
      {"byte-order mark first", "\xEF\xBB\xBF" + good},
      {"no version", ".SHE" + body},
      {"version glued to magic", ".SHE1" + body},
      {"unknown version", ".SHE 2" + body},
      {"magic not on the first line", "\n" + good},
      {"over the size limit", good + ";" + std::string(64 * 1024 - good.size(), 'x') + "\n"},
      {"NUL in a comment", good + std::string("; a\0b\n", 6)},
      {"control character", good + "; \x01\n"},
      {"CR inside a line", replaced(" = #0D30c0", " = #0D30c0\r ; x")},
      {"line without '='", good + "face #FFFFFF\n"},
      {"empty value", Render(With("face", ""))},
      {"empty key", good + " = #FFFFFF\n"},
      {"space inside a key", good + "future key = 1\n"},
      {"short colour", Render(With("face", "#FFF"))},
      {"long colour", Render(With("face", "#FFFFFF0"))},
      {"colour without '#'", Render(With("face", "FFFFFF"))},
      {"non-hex digit", Render(With("face", "#FFFFFG"))},
      {"colour name", Render(With("face", "white"))},
      {"gradient of one colour", Render(With("caption", "#2F4560"))},
      {"gradient of three colours", Render(With("caption", "#2F4560 #22344B #000000"))},
      {"gradient with a comma", Render(With("caption", "#2F4560,#22344B"))},
      {"colour given a gradient", Render(With("face", "#FFFFFF #000000"))},
      {"integer with a unit", Render(With("cornerRadius", "4px"))},
      {"integer in hex", Render(With("cornerRadius", "0x4"))},
      {"fractional integer", Render(With("cornerRadius", "1.5"))},
      {"sign alone", Render(With("buttonRadius", "-"))},
      {"double sign", Render(With("buttonRadius", "--3"))},
      {"known key twice", good + "face = #FFFFFF\n"},
      {"known key twice, same value", good + "face = #0D30c0\n"},
      {"unknown key twice", good + "glow = 1\nglow = 1\n"},
      {"more unknown keys than a skin needs", good + UnknownKeys(129)},
      {"name twice", good + "name = again\n"},
      {"name too long", Render(With("name", std::string(65, 'n')))},
      {"key in the wrong case", replaced("\nface =", "\nFace =")},
  };
  for (const auto& c : cases) {
    SkinValues v = Sentinel();
    EXPECT_FALSE(Read(c.text, v)) << c.what;
    // Rejection is all or nothing: entries read correctly before the bad line must not reach the
    // caller's skin either.
    EXPECT_TRUE(v == Sentinel()) << c.what << ": rejected file changed the skin";
  }
  SkinValues v = Sentinel();
  // No data at all is an ordinary rejection, and the null pointer must not be read.
  EXPECT_FALSE(zt::skinlib::ReadSkinFile(nullptr, 0, v));
  EXPECT_TRUE(v == Sentinel());
}

TEST(SkinFileRead, EveryKeyButNameIsRequired) {
  for (const auto& [key, value] : kBase) {
    // A file without a name is valid, as NameIsOptional shows.
    if (key == "name") continue;
    SkinValues v = Sentinel();
    EXPECT_FALSE(Read(Render(Without(key)), v)) << "without " << key;
    EXPECT_TRUE(v == Sentinel()) << "without " << key;
  }
}

// A file cut short anywhere is either missing keys or ends in an incomplete value.
TEST(SkinFileRead, TruncatedFileIsRejected) {
  const std::string good = Render(kBase);
  // The longest cut drops the final newline and one more byte, leaving the last colour as
  // "#1F30c", a digit short. Dropping the newline alone would leave a valid file, so the loop
  // stops before that.
  for (std::size_t n = 0; n + 1 < good.size(); ++n) {
    SkinValues v = Sentinel();
    EXPECT_FALSE(Read(good.substr(0, n), v)) << "first " << n << " bytes";
    EXPECT_TRUE(v == Sentinel()) << "first " << n << " bytes";
  }
}

// --- the 33 skins the program carries --------------------------------------------------------

std::string SkinPath(int number) {
  // "skins/01.she" takes 12 characters and a terminator, which fits in 16.
  char file[16];
  std::snprintf(file, sizeof file, "skins/%02d.she", number);
  return zt::test::SourcePath(file);
}

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. Each channel is first
// turned from its encoded value into linear light, because the weights, which add up to 1, are
// meant for linear values.
double Luminance(Rgb c) {
  const auto lin = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The lighter colour always goes on top, so the order of the arguments does not matter. Equal
// colours give 1; black and white give 1.05 / 0.05 = 21. The added 0.05 also keeps black from
// causing a division by zero.
double Contrast(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// skin that fails to read is still pushed, so that index i keeps meaning skin i + 1 in the
// messages of the tests below.
std::vector<SkinValues> ShippedSkins() {
  std::vector<SkinValues> skins;
  for (int n = 1; n <= 33; ++n) {
    const std::string bytes = zt::test::ReadFileBytes(SkinPath(n));
    SkinValues v;
    EXPECT_FALSE(bytes.empty()) << SkinPath(n);
    EXPECT_EQ(bytes.substr(0, 4), ".SHE") << SkinPath(n);
    EXPECT_TRUE(Read(bytes, v)) << SkinPath(n);
    skins.push_back(v);
  }
  return skins;
}

TEST(ShippedSkins, AllReadAndAreDistinct) {
  const auto skins = ShippedSkins();
  std::set<std::string> names;
  for (std::size_t i = 0; i < skins.size(); ++i) {
    EXPECT_FALSE(skins[i].name.empty()) << "skin " << i + 1;
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(std::string(skins[i].name.view())).second) << "skin " << i + 1 << " repeats a name";
    // Comparing with earlier skins only covers each pair once.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(skins[i] == skins[j]) << "skins " << j + 1 << " and " << i + 1;
    }
  }
}

TEST(ShippedSkins, TextIsReadable) {
  // Running text needs 4.5:1; the inactive caption and the close glyph are not running text,
  // 3:1 keeps them visible.
  const struct {
    const char* what;
    // The text colour is a pointer to a member, so one table row serves every skin.
    Rgb SkinValues::*fg;
    // Returns each background the text can appear on, and the text must pass on all of them. For a
    // gradient those are its two end colours.
    std::vector<Rgb> (*bg)(const SkinValues&);
    double need;
  } pairs[] = {
      {"labels", &SkinValues::text, [](const SkinValues& s) { return std::vector{s.face}; }, 4.5},
      {"caption text", &SkinValues::captionText,
       [](const SkinValues& s) { return std::vector{s.caption.top, s.caption.bottom}; }, 4.5},
      {"inactive caption text", &SkinValues::captionTextInactive,
       [](const SkinValues& s) {
         return std::vector{s.captionInactive.top, s.captionInactive.bottom};
       },
       3.0},
      {"button text", &SkinValues::buttonText,
       [](const SkinValues& s) {
         // One text colour serves the normal, hot and pressed button, so it is held against both
         // ends of all three gradients.
         return std::vector{s.button.top,    s.button.bottom,        s.buttonHot.top,
                            s.buttonHot.bottom, s.buttonPressed.top, s.buttonPressed.bottom};
       },
       4.5},
      {"edit text", &SkinValues::editText,
       [](const SkinValues& s) { return std::vector{s.editBackground}; }, 4.5},
      {"message box text", &SkinValues::boxText,
       [](const SkinValues& s) { return std::vector{s.boxBackground, s.boxFooter}; }, 4.5},
      {"close glyph", &SkinValues::closeGlyph,
       [](const SkinValues& s) { return std::vector{s.caption.top, s.caption.bottom}; }, 3.0},
      {"hot close glyph", &SkinValues::closeGlyphHot,
       [](const SkinValues& s) { return std::vector{s.closeHot, s.closePressed}; }, 3.0},
  };
  const auto skins = ShippedSkins();
  for (std::size_t i = 0; i < skins.size(); ++i) {
    for (const auto& p : pairs) {
      for (Rgb bg : p.bg(skins[i])) {
        EXPECT_GE(Contrast(skins[i].*(p.fg), bg), p.need)
            << "skin " << i + 1 << " (" << skins[i].name.view() << "): " << p.what;
      }
    }
  }
}

// The default button of a message box sits on the button strip; its border must show there more
// than a plain button's does, or the two look alike.
TEST(ShippedSkins, DefaultButtonStandsOutOnTheButtonStrip) {
  const auto skins = ShippedSkins();
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const SkinValues& s = skins[i];
    // Both borders are measured against boxFooter, the strip the buttons sit on, and not against
    // the button's own face.
    const double plain = Contrast(s.buttonBorder, s.boxFooter), strong = Contrast(s.buttonBorderDefault, s.boxFooter);
    EXPECT_GE(strong, 2.0) << "skin " << i + 1 << " (" << s.name.view() << ")";
    // Both conditions must hold: with a plain border at 1.5 the fixed minimum of 2.0 decides, with
    // one at 1.8 the default border needs 2.2.
    EXPECT_GE(strong, plain + 0.4) << "skin " << i + 1 << " (" << s.name.view() << ")";
  }
}

}  // namespace
