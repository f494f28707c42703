// Arbitrary bytes into the run length rule. Checked against what a user of the edit box relies
// on: a short plain number reads as the C library reads it (taken modulo 2^32), white space in
// front and anything after the digits change nothing, the full-width forms read as their ASCII
// forms, a minus sign negates, and a long number wraps as its two halves put together do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/text_to_int.h"

namespace {

using zt::app::TextToInt;

void Fail(const char* what) {
  std::fprintf(stderr, "text_to_int_fuzz: %s\n", what);
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::uint32_t Pow10(std::size_t n) {
  std::uint32_t p = 1;
  for (std::size_t i = 0; i < n; ++i) p *= 10u;
  return p;
}

std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// The same text with every printable ASCII byte in its full-width form and spaces as the
// full-width space.
std::string FullWidth(std::string_view ascii) {
  std::string out;
  for (char c : ascii) {
    if (c == ' ') {
      out += "\xA1\xA1";
    } else if (c > ' ' && c < '\x7F') {
      out += '\xA3';
      out += static_cast<char>(c + 0x80);
    } else {
      out += c;
    }
  }
  return out;
}

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::int32_t value = TextToInt(text);

  // Leading white space, ASCII or full-width, is skipped.
  for (const char* space : {" ", "\t", "\n", "\v", "\f", "\r", "\xA1\xA1"}) {
    if (TextToInt(space + text) != value) Fail("leading white space changed the value");
  }

  // The leading ASCII digits as the C library reads them, for numbers short enough for 64 bits.
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  const std::string number = text.substr(0, digits);
  const std::int32_t numberValue = TextToInt(number);
  if (digits > 0 && digits <= 19 &&
      U(numberValue) != static_cast<std::uint32_t>(std::strtoull(number.c_str(), nullptr, 10))) {
    Fail("plain number read wrongly");
  }
  if (digits > 0) {
    // An ASCII byte after the digits ends the number (a full-width digit would go on with it).
    if ((digits == text.size() || static_cast<unsigned char>(text[digits]) < 0x80) && value != numberValue) {
      Fail("text after the digits counted");
    }
    // A sign in front: minus negates (wrapping), plus keeps.
    if (U(TextToInt("-" + text)) != 0u - U(value)) Fail("minus sign");
    if (TextToInt("+" + text) != value) Fail("plus sign");
    // A long number wraps as its two halves put together: head * 10^|tail| + tail.
    const std::size_t cut = digits / 2;
    const std::string head = number.substr(0, cut), tail = number.substr(cut);
    if (U(numberValue) != U(TextToInt(head)) * Pow10(tail.size()) + U(TextToInt(tail))) Fail("wrapping");
  } else if (text.empty() || (!IsDigit(text[0]) && text[0] != '+' && text[0] != '-' && text[0] != ' ' &&
                              (text[0] < '\t' || text[0] > '\r') && static_cast<unsigned char>(text[0]) < 0x80)) {
    // Starting with a byte that is no space, sign or digit: no number.
    if (value != 0) Fail("a text without leading digits gave a number");
  }

  // Full-width forms read as the ASCII text they stand for.
  if (IsAscii(text) && TextToInt(FullWidth(text)) != value) Fail("full-width forms");
  return 0;
}
