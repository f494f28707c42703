/*
 * Matches window titles and image names as code page 936 text, stepping by whole characters.
 */
#include "lookup/title_match.h"

#include <string>

#include "base/cp936_text.h"

namespace zt {

bool ContainsAtCharStart(std::string_view text, std::string_view pattern) {
  // A lead byte at the very end steps past size(), which also ends the loop.
  for (std::size_t at = 0; at < text.size();
       at += IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1) {
    if (text.substr(at).starts_with(pattern)) return true;
  }
  // Only an empty pattern is found in an empty text.
  return pattern.empty();
}

bool TitleMatches(std::string_view title, std::string_view pattern) {
  std::string searched;
  searched.reserve(title.size() + 2);
  // Title Notes is searched as 'Notes', so pattern 'No matches and 'tes does not.
  searched.append(1, '\'').append(title).append(1, '\'');
  return ContainsAtCharStart(searched, pattern);
}

bool SameImageName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LowerAsciiCp936(a) == LowerAsciiCp936(b);
}

}  // namespace zt
