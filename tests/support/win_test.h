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

}  // namespace zt::test
