/*
 * Folds each recorded mouse message into running totals, the pointer position and two bounded
 * queues that drop their oldest entries first.
 */
#include "demo/view_state.h"

namespace zt::demo {

namespace {
// None would share the middle button's slot, so callers keep it out.
int Slot(Button b) { return b == Button::Left ? 0 : b == Button::Right ? 1 : 2; }
}  // namespace

unsigned ViewState::presses(Button b) const { return b == Button::None ? 0 : presses_[Slot(b)]; }

void ViewState::Record(const MouseMessage& m) {
  ++messages_;
  recent_.push_back(m);
  while (recent_.size() > kRecent) recent_.pop_front();

  if (m.msg == kMouseMove) {
    hasPointer_ = true;
    pointerX_ = PackedX(m.lparam);
    pointerY_ = PackedY(m.lparam);
  } else if (m.msg == kMouseWheel) {
    ++wheel_;
  }
  if (IsPress(m.msg) || IsDoubleClick(m.msg)) {
    Button b = ButtonOf(m.msg);
    if (IsPress(m.msg)) {
      ++presses_[Slot(b)];
    } else {
      ++doubleClicks_;
    }
    // presses() is read after the count went up, so the first press is number 1.
    markers_.push_back(Marker{PackedX(m.lparam), PackedY(m.lparam), b, IsDoubleClick(m.msg), presses()});
    while (markers_.size() > kMarkers) markers_.pop_front();
  }
}

void ViewState::Clear() { *this = ViewState(); }

}  // namespace zt::demo
