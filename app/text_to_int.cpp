#include "app/text_to_int.h"

#include <string>

namespace zt::app {
namespace {

// Full-width forms (0xA3 0xA1..0xFE) become single bytes and the full-width space a space;
// every other two-byte character becomes a byte that is no space, sign or digit. A lone lead
// byte at the end ends the text.
std::string Narrow(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    if (i + 1 >= text.size()) break;
    auto t = static_cast<unsigned char>(text[++i]);
    if (c == 0xA3 && t >= 0xA1 && t <= 0xFE) {
      out += static_cast<char>(t - 0x80);
    } else if (c == 0xA1 && t == 0xA1) {
      out += ' ';
    } else {
      out += '\x7F';
    }
  }
  return out;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::int32_t TextToInt(std::string_view text) {
  std::string s = Narrow(text);
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::uint32_t value = 0;  // unsigned, so that an overflow wraps as two's complement does
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

}  // namespace zt::app
