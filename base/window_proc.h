// The one window procedure of every window kind the program makes: the kind's state T lives in
// the window, attached once and freed with it, and every message is handed to T::OnMessage.
//
// Any process can send any message to our windows, WM_NCCREATE too: the system copies its
// CREATESTRUCT across, so lpCreateParams arrives as the sender wrote it. State therefore
// attaches only at a window's first WM_NCCREATE, when none is attached yet, and is made from
// nothing the message carries (T is default-constructed; its creator fills it in after
// CreateWindowEx returns). A later WM_NCCREATE reaches neither T nor the default handling.
//
// T is held under GWLP_USERDATA, which is the creator's to use: the program's own classes and
// the system controls it creates leave it free.
#pragma once

#include <windows.h>

#include <memory>

namespace zt {

template <typename T>
class WindowProcOf {
 public:
  // The window's state; null before its first WM_NCCREATE and after WM_NCDESTROY.
  static T* Of(HWND w) { return w ? reinterpret_cast<T*>(GetWindowLongPtrW(w, GWLP_USERDATA)) : nullptr; }

  // Registers a wide class of this procedure, with the arrow cursor, unless the module has
  // one of the name already (tests load the main window more than once in a process). False
  // when it cannot be had.
  static bool RegisterClassOnce(HINSTANCE instance, const wchar_t* name, HBRUSH background = nullptr) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, name, &wc)) return true;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
  }

  // The procedure of a window class of the program's own.
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    T* state = Of(w);
    if (msg == WM_NCCREATE) {
      if (state) return LaterCreation();
      state = Attach(w, std::make_unique<T>());
    }
    if (!state) return Default(w, msg, wp, lp);
    return Dispatch(state, w, msg, wp, lp);
  }

  // For a control of the system's that the program subclasses after creating it: Proc for
  // every message from here on. Its creation is over, so every WM_NCCREATE it gets is a later
  // one, which never reaches the control's own procedure (that would set it up afresh). T's
  // OnMessage hands what it leaves to the control's procedure, and puts that back at
  // WM_NCDESTROY.
  static T* Subclass(HWND w, std::unique_ptr<T> state) {
    T* attached = Attach(w, std::move(state));
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
    return attached;
  }

 private:
  // A WM_NCCREATE to a window that exists is no creation: answered "go on" and nothing done,
  // not even DefWindowProc's part (which would set the window's text from the sender's).
  static LRESULT LaterCreation() { return TRUE; }

  static LRESULT Default(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    return IsWindowUnicode(w) ? DefWindowProcW(w, msg, wp, lp) : DefWindowProcA(w, msg, wp, lp);
  }

  static T* Attach(HWND w, std::unique_ptr<T> state) {
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.get()));
    return state.release();
  }

  static LRESULT Dispatch(T* state, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    const LRESULT r = state->OnMessage(w, msg, wp, lp);
    // The last message a window gets: its children, which may have used the state, are gone.
    if (msg == WM_NCDESTROY) {
      SetWindowLongPtrW(w, GWLP_USERDATA, 0);
      delete state;
    }
    return r;
  }
};

}  // namespace zt
