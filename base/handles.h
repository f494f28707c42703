// Owners of Windows handles: each closes its handle exactly once, none can be copied, all can
// be moved. Header only and free of the by-name table, so the skin library and the tests use
// it as well as the program; how a kernel handle is closed is a policy, and the program's own
// close through the table (runtime/bound_handles.h).
#pragma once

#include <windows.h>

#include <utility>

namespace zt {

// Traits: Handle, Empty() (what an owner holds when it holds nothing), Valid(h), Close(h).
template <typename Traits>
class Owned {
 public:
  using Handle = typename Traits::Handle;

  Owned() = default;
  explicit Owned(Handle h) : h_(h) {}
  ~Owned() { reset(); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& o) noexcept : h_(o.release()) {}
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }

  Handle get() const { return h_; }
  bool valid() const { return Traits::Valid(h_); }
  explicit operator bool() const { return valid(); }

  // Gives the handle up unclosed, to whoever takes it over (the system, for a window region).
  Handle release() { return std::exchange(h_, Traits::Empty()); }
  // Closes the handle held, if any, and holds h instead.
  void reset(Handle h = Traits::Empty()) {
    Handle old = std::exchange(h_, h);
    if (Traits::Valid(old)) Traits::Close(old);
  }

 private:
  Handle h_ = Traits::Empty();
};

// Kernel handles. Functions report failure with 0 or with INVALID_HANDLE_VALUE, depending on
// the function, so neither is closed.
template <typename Closer>
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle Empty() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { Closer::Close(h); }
};

// Searches from FindFirstFile, closed with FindClose.
template <typename Closer>
struct FindHandleTraits {
  using Handle = HANDLE;
  static Handle Empty() { return INVALID_HANDLE_VALUE; }
  static bool Valid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { Closer::Close(h); }
};

struct SystemCloseHandle {
  static void Close(HANDLE h) { ::CloseHandle(h); }
};
struct SystemFindClose {
  static void Close(HANDLE h) { ::FindClose(h); }
};

template <typename Closer>
using OwnedKernelHandle = Owned<KernelHandleTraits<Closer>>;
template <typename Closer>
using OwnedFindHandle = Owned<FindHandleTraits<Closer>>;

// Closed by the system's functions directly: for the stand-in and the tests.
using KernelHandle = OwnedKernelHandle<SystemCloseHandle>;
using FindHandle = OwnedFindHandle<SystemFindClose>;

// A handle owner whose handle is closed by one function and is null when there is none.
template <typename H, auto CloseFunction>
struct NullEmptyTraits {
  using Handle = H;
  static Handle Empty() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { CloseFunction(h); }
};

template <typename H>
using GdiObject = Owned<NullEmptyTraits<H, &::DeleteObject>>;
using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;
using Font = GdiObject<HFONT>;
using Region = GdiObject<HRGN>;
using Bitmap = GdiObject<HBITMAP>;

// A DC from CreateCompatibleDC.
using MemoryDc = Owned<NullEmptyTraits<HDC, &::DeleteDC>>;
// An icon loaded or created for this owner alone (not with LR_SHARED).
using Icon = Owned<NullEmptyTraits<HICON, &::DestroyIcon>>;
using MappedView = Owned<NullEmptyTraits<void*, &::UnmapViewOfFile>>;
using Module = Owned<NullEmptyTraits<HMODULE, &::FreeLibrary>>;

// A DC from GetWindowDC (the whole window) or GetDC (the client area; the screen for no
// window), released on scope exit.
struct WindowDcTraits {
  struct Handle {
    HWND window;
    HDC dc;
  };
  static Handle Empty() { return {nullptr, nullptr}; }
  static bool Valid(Handle h) { return h.dc != nullptr; }
  static void Close(Handle h) { ReleaseDC(h.window, h.dc); }
};
class WindowDc : public Owned<WindowDcTraits> {
 public:
  WindowDc() = default;
  WindowDc(HWND w, bool wholeWindow) : Owned({w, wholeWindow ? GetWindowDC(w) : GetDC(w)}) {}
  HDC get() const { return Owned::get().dc; }
};

// BeginPaint to EndPaint, for a window procedure's WM_PAINT.
class PaintDc {
 public:
  explicit PaintDc(HWND w) : w_(w), dc_(BeginPaint(w, &ps_)) {}
  ~PaintDc() { EndPaint(w_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;

  HDC get() const { return dc_; }
  const PAINTSTRUCT& paint() const { return ps_; }

 private:
  HWND w_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// An object selected into a DC for a scope; the one it replaced is selected back. A null
// object selects nothing.
struct SelectionTraits {
  struct Handle {
    HDC dc;
    HGDIOBJ previous;
  };
  static Handle Empty() { return {nullptr, nullptr}; }
  static bool Valid(Handle h) { return h.previous != nullptr; }
  static void Close(Handle h) { SelectObject(h.dc, h.previous); }
};
class Selection : public Owned<SelectionTraits> {
 public:
  Selection() = default;
  Selection(HDC dc, HGDIOBJ obj) : Owned({dc, obj ? SelectObject(dc, obj) : nullptr}) {}
};

}  // namespace zt
