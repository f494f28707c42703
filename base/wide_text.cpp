/*
 * Converts between code page 936 and UTF-16 in two calls each way, one to measure and one to fill.
 * Failure gives an empty string, just as empty input does.
 */
#include "base/wide_text.h"

#include <windows.h>

namespace zt {
namespace {

constexpr UINT kCodePage936 = 936;

}  // namespace

std::wstring Cp936ToWide(std::string_view text) {
  // The API treats a length of zero as an error.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  int n = MultiByteToWideChar(kCodePage936, 0, text.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  n = MultiByteToWideChar(kCodePage936, 0, text.data(), size, out.data(), n);
  // If the second call fails, this drops the zeros the buffer was filled with.
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

std::string WideToCp936(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  int n = WideCharToMultiByte(kCodePage936, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  n = WideCharToMultiByte(kCodePage936, 0, text.data(), size, out.data(), n, nullptr, nullptr);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

}  // namespace zt
