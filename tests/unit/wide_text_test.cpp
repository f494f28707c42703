// The program's code page 936 texts and the UTF-16 of the wide API, both ways, whatever the
// code page of the system.
#include <gtest/gtest.h>

#include <string>

#include "base/wide_text.h"

using zt::Cp936ToWide;
using zt::WideToCp936;

TEST(WideText, ProgramTextsBothWays) {
  struct Case {
    std::string cp936;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"Zelvotap   By：Tolvey", L"Zelvotap   By\uFF1ATolvey"},
      {"F9 启动               F10 暂停\r\n\r\n", L"F9 \u542F\u52A8               F10 \u6682\u505C\r\n\r\n"},
      {"已经运行：-5秒", L"\u5DF2\u7ECF\u8FD0\u884C\uFF1A-5\u79D2"},
      {"\xA3\xB1\xA3\xB5", L"\uFF11\uFF15"},  // full-width digits stay two-byte characters
      {"无法找到指定DLL库文件“SkinH_EL.dll”",
       L"\u65E0\u6CD5\u627E\u5230\u6307\u5B9ADLL\u5E93\u6587\u4EF6\u201CSkinH_EL.dll\u201D"},
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp936ToWide(c.cp936), c.wide) << c.cp936;
    EXPECT_EQ(WideToCp936(c.wide), c.cp936) << c.cp936;
  }
}

TEST(WideText, WhatCodePage936CannotSpellBecomesAQuestionMark) {
  EXPECT_EQ(WideToCp936(L"1\u0E012"), "1?2");        // a Thai letter
}
