// A window's text as the painters draw it: always through the wide API, so the text of a wide
// window reads right whatever the system's code page for non-Unicode programs (the ANSI API
// would hand back '?' for every character that code page lacks).
#pragma once

#include <windows.h>

#include <memory>

namespace zt::skinlib {

class WindowText {
 public:
  explicit WindowText(HWND w) {
    int n = GetWindowTextLengthW(w);
    if (n <= 0) return;
    if (n >= static_cast<int>(sizeof stack_ / sizeof stack_[0])) {
      heap_.reset(new wchar_t[n + 1]);
      text_ = heap_.get();
    }
    size_ = GetWindowTextW(w, text_, n + 1);
    if (size_ < 0) size_ = 0;
  }
  WindowText(const WindowText&) = delete;
  WindowText& operator=(const WindowText&) = delete;

  const wchar_t* data() const { return text_; }
  int size() const { return size_; }

 private:
  wchar_t stack_[256];
  std::unique_ptr<wchar_t[]> heap_;
  wchar_t* text_ = stack_;
  int size_ = 0;
};

}  // namespace zt::skinlib
