// Helpers for tests that drive real processes and windows under Wine and report through
// GoogleTest; the rest of the support is in desktop.h.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/desktop.h"

namespace zt::test {

void CopyFileOrFail(const std::string& from, const std::string& to);
void CopyFileOrFail(const std::wstring& from, const std::wstring& to);
void WriteFileBytes(const std::string& path, const std::string& bytes);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
// Writes the capture as a 24-bit BMP.
void SaveBmp(const Capture& c, const std::string& path);

// For a case that needs a process nothing has happened to yet (a process keeps the skin it
// attached): runs the current case again, alone, once, in a new process of this program, and
// reports its verdict here. True in that new process, where the case goes on; false here.
//   TEST(Suite, Case) { if (!zt::test::InFreshProcess()) return; ... }
bool InFreshProcess();

}  // namespace zt::test
