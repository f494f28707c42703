/*
 * Reads a window's text in two calls, length then copy, converting at the edges.
 */
#include "app/cp936_window_text.h"

#include "base/wide_text.h"

namespace zt::app {

std::wstring WindowTextWide(HWND w) {
  int n = GetWindowTextLengthW(w);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  // The limit counts the terminating null, so passing n would drop the last character.
  n = GetWindowTextW(w, s.data(), n + 1);
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return s;
}

std::string WindowTextCp936(HWND w) { return WideToCp936(WindowTextWide(w)); }

void SetWindowTextCp936(HWND w, std::string_view text) { SetWindowTextW(w, Cp936ToWide(text).c_str()); }

}  // namespace zt::app
