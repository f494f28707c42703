// What the stand-in window shows: recent messages, press markers and counters.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "demo/mouse_text.h"

namespace zt::demo {

struct Marker {
  int x = 0, y = 0;
  Button button = Button::None;
  bool doubleClick = false;
  unsigned number = 0;  // the press count when it was made
};

class ViewState {
 public:
  static constexpr std::size_t kRecent = 12;
  static constexpr std::size_t kMarkers = 200;

  void Record(const MouseMessage& m);
  void Clear();  // forgets what is shown; the log file is not touched

  const std::deque<MouseMessage>& recent() const { return recent_; }  // oldest first
  const std::deque<Marker>& markers() const { return markers_; }      // oldest first
  unsigned presses() const { return presses_[0] + presses_[1] + presses_[2]; }
  unsigned presses(Button b) const;
  unsigned doubleClicks() const { return doubleClicks_; }
  unsigned wheel() const { return wheel_; }
  unsigned long long messages() const { return messages_; }
  bool hasPointer() const { return hasPointer_; }
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }

 private:
  std::deque<MouseMessage> recent_;
  std::deque<Marker> markers_;
  unsigned presses_[3] = {};
  unsigned doubleClicks_ = 0;
  unsigned wheel_ = 0;
  unsigned long long messages_ = 0;
  bool hasPointer_ = false;
  int pointerX_ = 0, pointerY_ = 0;
};

}  // namespace zt::demo
