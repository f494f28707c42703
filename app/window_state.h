// Each of the program's windows keeps what it needs in one object of its own: attached when
// the window is created, found from its handle, deleted with it at WM_NCDESTROY, the last
// message a window gets. It is held under GWLP_USERDATA, which is the creator's to use: the
// program's own classes and the system controls it creates leave it free.
#pragma once

#include <windows.h>

#include <memory>

namespace zt::app {

template <typename State>
State* StateOf(HWND w) {
  return w ? reinterpret_cast<State*>(GetWindowLongPtrW(w, GWLP_USERDATA)) : nullptr;
}

// The window owns the state from here on.
template <typename State>
State* AttachState(HWND w, std::unique_ptr<State> state) {
  SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.get()));
  return state.release();
}

// For WM_NCDESTROY.
template <typename State>
void FreeState(HWND w) {
  std::unique_ptr<State> gone(StateOf<State>(w));
  SetWindowLongPtrW(w, GWLP_USERDATA, 0);
}

}  // namespace zt::app
