// Arbitrary bytes into the skin file reader. Besides not crashing, a rejection must leave the
// caller's skin untouched, an accepted skin must hold only in-range values, and writing an
// accepted skin out again (with this file's own key table) must read back the same skin.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "skinlib/skin_file.h"

namespace {

using zt::skinlib::Gradient;
using zt::skinlib::Rgb;
using zt::skinlib::SkinValues;

// Aborting is how a broken rule reaches the fuzzer: it ends the process, and libFuzzer keeps the
// input that led there.
void Fail(const char* what) {
  std::fprintf(stderr, "skin_file_fuzz: %s\n", what);
  std::abort();
}

// A recognisable starting skin. Its radii, -100 and 100, lie outside the ranges checked after a
// successful read, so an accepted file that left either one as it was would be caught there.
SkinValues Sentinel() {
  SkinValues s;
  s.name = "sentinel";
  s.caption = {{1, 2, 3}, {4, 5, 6}};
  s.boxFooter = {7, 8, 9};
  s.cornerRadius = -100;
  s.buttonRadius = 100;
  return s;
}

// The '#', six digits and the terminator fill the eight bytes exactly: {1, 2, 3} gives "#010203".
std::string Hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

void Put(std::string& s, const char* key, const std::string& value) {
  s += key;
  s += " = ";
  s += value;
  s += '\n';
}
void Put(std::string& s, const char* key, Rgb c) { Put(s, key, Hex(c)); }
// Top colour first, then bottom, on one line: Sentinel's caption becomes "caption = #010203
// #040506".
void Put(std::string& s, const char* key, Gradient g) {
  Put(s, key, Hex(g.top) + " " + Hex(g.bottom));
}
void Put(std::string& s, const char* key, int v) { Put(s, key, std::to_string(v)); }

// The keys must be spelt as the reader expects them. A field the reader fills needs a line here
// too, or its value is lost before the second read.
std::string Write(const SkinValues& v) {
  std::string s = ".SHE 1\n";
  // An empty name gets no line, so the round trip relies on the second read leaving the name
  // empty.
  if (!v.name.empty()) Put(s, "name", std::string(v.name.view()));
  Put(s, "caption", v.caption);
  Put(s, "captionInactive", v.captionInactive);
  Put(s, "captionText", v.captionText);
  Put(s, "captionTextInactive", v.captionTextInactive);
  Put(s, "frame", v.frame);
  Put(s, "frameInactive", v.frameInactive);
  Put(s, "frameHighlight", v.frameHighlight);
  Put(s, "cornerRadius", v.cornerRadius);
  Put(s, "closeGlyph", v.closeGlyph);
  Put(s, "closeGlyphHot", v.closeGlyphHot);
  Put(s, "closeHot", v.closeHot);
  Put(s, "closePressed", v.closePressed);
  Put(s, "face", v.face);
  Put(s, "text", v.text);
  Put(s, "button", v.button);
  Put(s, "buttonHot", v.buttonHot);
  Put(s, "buttonPressed", v.buttonPressed);
  Put(s, "buttonBorder", v.buttonBorder);
  Put(s, "buttonBorderHot", v.buttonBorderHot);
  Put(s, "buttonBorderDefault", v.buttonBorderDefault);
  Put(s, "buttonText", v.buttonText);
  Put(s, "buttonTextDisabled", v.buttonTextDisabled);
  Put(s, "buttonFaceDisabled", v.buttonFaceDisabled);
  Put(s, "focusRing", v.focusRing);
  Put(s, "buttonRadius", v.buttonRadius);
  Put(s, "editBackground", v.editBackground);
  Put(s, "editText", v.editText);
  Put(s, "editBorder", v.editBorder);
  Put(s, "editBorderFocused", v.editBorderFocused);
  Put(s, "boxBackground", v.boxBackground);
  Put(s, "boxText", v.boxText);
  Put(s, "boxFooter", v.boxFooter);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SkinValues v = Sentinel();
  if (!zt::skinlib::ReadSkinFile(data, size, v)) {
    // The reader had v by reference, so it is compared with a freshly built sentinel; a field
    // filled before the rejection shows up as a difference.
    if (!(v == Sentinel())) Fail("a rejected file changed the output");
    return 0;
  }
  // Both ends are allowed: 0 and 12 pass, 13 fails.
  if (v.cornerRadius < 0 || v.cornerRadius > 12) Fail("cornerRadius out of range");
  if (v.buttonRadius < 0 || v.buttonRadius > 8) Fail("buttonRadius out of range");
  if (v.name.size() > 64) Fail("name longer than 64 bytes");
  for (char c : v.name) {
    // Write puts the name on its line unescaped, so a line break inside it would split that line
    // in two.
    if (c == '\0' || c == '\n' || c == '\r' || c == ';') Fail("name holds a byte it cannot");
  }
  // The empty test comes first because front() and back() need at least one character.
  if (!v.name.empty() && (v.name.front() == ' ' || v.name.front() == '\t' ||
                          v.name.back() == ' ' || v.name.back() == '\t')) {
    Fail("name not trimmed");
  }

  const std::string again = Write(v);
  // Starts from the defaults, not from v, so values can match only by coming through the text or
  // by being defaults.
  SkinValues back;
  const auto* bytes = reinterpret_cast<const unsigned char*>(again.data());
  if (!zt::skinlib::ReadSkinFile(bytes, again.size(), back)) {
    Fail("an accepted skin, written out again, is rejected");
  }
  if (!(back == v)) Fail("an accepted skin, written out again, reads differently");
  return 0;
}
