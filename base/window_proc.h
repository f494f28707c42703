// The one window procedure of every window kind the program makes: the kind's state T is made
// once for a window, freed with it, and every message is handed to T::OnMessage.
//
// Any process can send any message to our windows, WM_NCCREATE too: the system copies its
// CREATESTRUCT across, so lpCreateParams arrives as the sender wrote it. State therefore
// attaches only at a window's first WM_NCCREATE, when none is attached yet, and is made from
// nothing the message carries (T is default-constructed; its creator fills it in after
// CreateWindowEx returns). A later WM_NCCREATE reaches neither T nor the default handling.
//
// Any process can also write a window's user data, extra bytes and properties, so the state is
// found in the process's own memory: a table, by window, of the states this procedure made.
// Nothing stored in the window is read, and a window it made no state for has none.
//
// A window destroyed while one of its messages is still being handled (a tick that runs a modal
// box, in whose loop the window is closed) keeps its state until that outermost message
// returns: the handler on the stack never comes back to freed memory.
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zt {

template <typename T>
class WindowProcOf {
 public:
  // The window's state; null before its first WM_NCCREATE, after WM_NCDESTROY and for any
  // window this procedure made no state for.
  static T* Of(HWND w) {
    Held* h = Find(w);
    return h ? &h->state : nullptr;
  }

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
    Held* h = Find(w);
    if (msg == WM_NCCREATE) {
      if (h) return LaterCreation();
      h = Attach(w, std::make_unique<Held>());
    }
    if (!h) return Default(w, msg, wp, lp);
    return Dispatch(h, w, msg, wp, lp);
  }

  // For a control of the system's that the program subclasses after creating it: Proc for
  // every message from here on. Its creation is over, so every WM_NCCREATE it gets is a later
  // one, which never reaches the control's own procedure (that would set it up afresh). T's
  // OnMessage hands what it leaves to the control's procedure, and puts that back at
  // WM_NCDESTROY. Null, and nothing subclassed, for a window that has a state already.
  static T* Subclass(HWND w, T state) {
    if (!w || Find(w)) return nullptr;
    auto held = std::make_unique<Held>();
    held->state = std::move(state);
    T* attached = &Attach(w, std::move(held))->state;
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
    return attached;
  }

 private:
  struct Held {
    T state = T();  // not T{}: aggregate braces would need a protected base constructor
    HWND window = nullptr;
    int depth = 0;        // messages of the window being handled, one inside another
    bool gone = false;    // WM_NCDESTROY has come: out of the table, freed at depth 0
  };

  // The program's one UI thread's: every window of these kinds is made on it, and a window's
  // messages are handled on the thread that made it, whichever thread or process sends them.
  // A handful of windows per kind, so a list searched from the front.
  static std::vector<Held*>& Table() {
    static std::vector<Held*> table;
    return table;
  }

  static Held* Find(HWND w) {
    if (!w) return nullptr;
    for (Held* h : Table()) {
      if (h->window == w) return h;
    }
    return nullptr;
  }

  // A WM_NCCREATE to a window that exists is no creation: answered "go on" and nothing done,
  // not even DefWindowProc's part (which would set the window's text from the sender's).
  static LRESULT LaterCreation() { return TRUE; }

  static LRESULT Default(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    return IsWindowUnicode(w) ? DefWindowProcW(w, msg, wp, lp) : DefWindowProcA(w, msg, wp, lp);
  }

  static Held* Attach(HWND w, std::unique_ptr<Held> held) {
    held->window = w;
    Table().push_back(held.get());
    return held.release();
  }

  static LRESULT Dispatch(Held* h, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    ++h->depth;
    const LRESULT r = h->state.OnMessage(w, msg, wp, lp);
    --h->depth;
    // The last message a window gets: its children, which may have used the state, are gone.
    // Out of the table at once (the handle may be given to a new window), freed once no
    // message of the window is on the stack.
    if (msg == WM_NCDESTROY && !h->gone) {
      h->gone = true;
      auto& table = Table();
      table.erase(std::remove(table.begin(), table.end(), h), table.end());
    }
    if (h->gone && h->depth == 0) delete h;
    return r;
  }
};

}  // namespace zt
