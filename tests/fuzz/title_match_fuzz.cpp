// Arbitrary bytes into the lookup's text rules: a title and a pattern (split at the first 0xFF
// byte, or in the middle). Checked: a match is a real occurrence that begins at a character
// start and every such occurrence is found, an ASCII text behaves like a plain substring
// search, the apostrophes anchor the ends, and image-name lower-casing keeps lengths and
// two-byte characters and is a proper equivalence.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp936_text.h"
#include "lookup/title_match.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "title_match_fuzz: %s\n", what);
  std::abort();
}

std::vector<std::size_t> CharStarts(std::string_view s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); ++i) {
    starts.push_back(i);
    if (static_cast<unsigned char>(s[i]) >= 0x80) ++i;
  }
  return starts;
}

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t cut = all.find('\xFF');
  const bool split = cut != std::string_view::npos;
  if (!split) cut = size / 2;
  const std::string_view title = all.substr(0, cut);
  const std::string_view pattern = all.substr(split ? cut + 1 : cut);

  const bool found = zt::ContainsAtCharStart(title, pattern);
  if (found && title.find(pattern) == std::string_view::npos) Fail("found what is not there");
  if (IsAscii(title) && found != (title.find(pattern) != std::string_view::npos)) Fail("ASCII search");
  bool atSomeStart = pattern.empty();
  for (std::size_t at : CharStarts(title)) atSomeStart = atSomeStart || title.substr(at).starts_with(pattern);
  if (found != atSomeStart) Fail("a match must begin at a character start, and each one counts");
  if (!zt::ContainsAtCharStart(title, title)) Fail("a text contains itself");

  const std::string quoted = "'" + std::string(title) + "'";
  if (zt::TitleMatches(title, pattern) != zt::ContainsAtCharStart(quoted, pattern)) Fail("quoted search");
  if (!zt::TitleMatches(title, quoted) || !zt::TitleMatches(title, "'")) Fail("anchors");

  const std::string lower = zt::LowerAsciiCp936(title);
  if (lower.size() != title.size()) Fail("lower-casing changed the length");
  if (zt::LowerAsciiCp936(lower) != lower) Fail("lower-casing twice changes more");
  for (std::size_t i = 0; i < title.size(); ++i) {
    const unsigned char a = static_cast<unsigned char>(title[i]), b = static_cast<unsigned char>(lower[i]);
    if (a != b && !(a >= 'A' && a <= 'Z' && b == a + 32)) Fail("lower-casing touched a non-letter");
  }
  for (std::size_t at : CharStarts(title)) {
    const unsigned char b = static_cast<unsigned char>(lower[at]);
    if (b >= 'A' && b <= 'Z') Fail("a letter at a character start stayed upper case");
    // The byte after a lead byte is kept as it is.
    if (b >= 0x80 && at + 1 < title.size() && lower[at + 1] != title[at + 1]) Fail("trail byte changed");
  }
  if (!zt::SameImageName(title, lower) || !zt::SameImageName(title, title)) Fail("same name");
  if (zt::SameImageName(title, pattern) != zt::SameImageName(pattern, title)) Fail("symmetry");
  return 0;
}
