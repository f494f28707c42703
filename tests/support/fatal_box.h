// The program's fatal run-time error as its user meets it: a box titled 错误 with the text
// "运行时出错!\r\n\r\n错误信息：<message>\r\n" and one OK button; once it is closed, the process
// ends with exit code -1. Read through the wide functions and the message converted from code
// page 936 by name, so a test in any code page reads the same.
//   ExpectFatalBox(process, "载入启动窗口失败");
//   ExpectFatalBox(process, message, [](HWND box) { /* look at the box before it is closed */ });
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "base/wide_text.h"
#include "tests/support/pump.h"
#include "tests/support/win_test.h"

namespace zt::test {

// The process's box titled 错误 (the fatal box's caption), 0 when none comes in time.
inline HWND WaitForFatalBox(DWORD pid, int timeout_ms = 15000) {
  HWND hit = nullptr;
  WaitUntil(
      [&] {
        for (HWND w : TopWindowsOf(pid)) {
          wchar_t caption[16] = {};
          GetWindowTextW(w, caption, 16);
          if (IsWindowVisible(w) && ClassOf(w) == "#32770" && std::wstring(caption) == L"错误") hit = w;
        }
        return hit != nullptr;
      },
      timeout_ms);
  return hit;
}

// Readable in a failure message whatever the test's code page, on one line.
inline std::string FatalBoxUtf8(std::wstring s) {
  for (std::size_t at; (at = s.find_first_of(L"\r\n")) != std::wstring::npos;)
    s.replace(at, 1, s[at] == L'\r' ? L"\\r" : L"\\n");
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// `message` is code page 936, as the program holds it.
inline void ExpectFatalBox(ChildProcess& p, const std::string& message,
                           const std::function<void(HWND)>& whileShown = {}) {
  HWND box = WaitForFatalBox(p.pid());
  ASSERT_NE(box, nullptr) << "no box titled 错误";
  wchar_t text[512] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 512);
  const std::wstring expected = Cp936ToWide("运行时出错!\r\n\r\n错误信息：" + message + "\r\n");
  // The box may show its trailing line break or not; the text it was given is what counts.
  const std::wstring shown = text;
  EXPECT_TRUE(shown == expected || shown + L"\r\n" == expected)
      << "shown:    " << FatalBoxUtf8(shown) << "\nexpected: " << FatalBoxUtf8(expected);
  EXPECT_NE(GetDlgItem(box, IDOK), nullptr) << "no OK button";
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "a Cancel button";
  if (whileShown) whileShown(box);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  DWORD code = 0;
  ASSERT_TRUE(p.WaitExit(10000, &code)) << "still running once the box was closed";
  EXPECT_EQ(code, 0xFFFFFFFFu);
}

}  // namespace zt::test
