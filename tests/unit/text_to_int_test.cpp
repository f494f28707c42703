// The run length typed into the edit box, as the stop rule reads it.
#include <gtest/gtest.h>

#include "app/text_to_int.h"

using zt::app::TextToInt;

TEST(TextToInt, Table) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"15", 15},
      {"１５", 15},                    // full-width digits
      {" 15", 15},
      {"\t\r\n\v\f15", 15},
      {"\xA1\xA1" "15", 15},          // full-width space
      {"15秒", 15},
      {"15.9", 15},
      {"+15", 15},
      {"＋１５", 15},
      {"－７", -7},
      {"-7", -7},
      {"", 0},
      {"-", 0},
      {"+", 0},
      {"abc", 0},
      {"秒15", 0},                     // another two-byte character is no space
      {"+-5", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},  // wraps
      {"4294967297", 1},
      {"-2147483648", -2147483647 - 1},
      {"12\xB0", 12},                   // a lone lead byte at the end ends the text
      {"\xB0", 0},
      {"1\xA3\xB2", 12},                // ASCII and full-width digits mix
      {"1 2", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}
