// Functions bound late, by library and export name: each entry is bound at its first call
// (thread-safe), stays bound for the life of the process, and is the one test seam for a call
// into Windows: ScopedOverride replaces one entry for a scope and restores what was there.
//
// What a failed binding does is the entry's Binding: the program's by-name table ends with the
// fatal run-time error (SystemTable and ProgramFolderTable, runtime/table_bindings.h), an
// optional system function is absent (OptionalSystem below). A Binding is a type with
//   static constexpr bool kMayBeAbsent;       // Target() may answer null
//   static void* Bind(const BoundEntry&);     // the address, or null when the binding failed
//   static void Missing(const BoundEntry&);   // after a failed Bind, outside the lock
//
// A library's entries come from one list, so that each name is written once
// (base/system_functions.h has the system's). An entry gives its binding, its library's file
// name without ".dll" and the export's name; where the SDK declares the function only for newer
// systems or under another name, the pointer type follows:
//   X(SystemTable, user32, PostMessageA)
//   X(OptionalSystem, user32, GetDpiForWindow, UINT(WINAPI*)(HWND))
// Expanded with ZT_BOUND_ENTRY, a list defines its entries where it is expanded (inline
// variables, constant-initialised: one per binary, nothing to define in a source file). A list
// whose entries bind in different layers is expanded once in each: ZT_BOUND_OPTIONAL_ENTRY
// takes only its OptionalSystem entries, ZT_BOUND_TABLE_ENTRY only the by-name table's.
#pragma once

#include <windows.h>

#include <atomic>
#include <type_traits>
#include <utility>

#include "base/system_library.h"

namespace zt {

struct BoundEntry {
  const char* library;   // "user32.dll"; code page 936, like every other name the program holds
  const char* function;
  std::atomic<void*> address{nullptr};
  std::atomic<void*> replacement{nullptr};
  std::atomic<bool> looked{false};  // bound, or known to be absent
  // The entry's own lock: a binding may call other entries (the program's library is loaded
  // through one), and a Windows lock is statically initialised, with no thread runtime.
  SRWLOCK lock = SRWLOCK_INIT;
};

namespace bound_detail {

// An override's stand-in for "the system lacks this function".
inline char g_absent;
inline void* Absent() { return &g_absent; }

// One binding per kind of entry, not per entry: the table stays small.
template <typename Binding>
[[gnu::noinline]] void Bind(BoundEntry& entry) {
  void* address = nullptr;
  AcquireSRWLockExclusive(&entry.lock);
  if (!entry.looked.load(std::memory_order_acquire)) {
    address = Binding::Bind(entry);
    if (address || Binding::kMayBeAbsent) {
      entry.address.store(address, std::memory_order_release);
      entry.looked.store(true, std::memory_order_release);
    }
  } else {
    address = entry.address.load(std::memory_order_acquire);
  }
  ReleaseSRWLockExclusive(&entry.lock);
  // Outside the lock: the fatal error's box runs a message loop, and what it dispatches may
  // bind other functions on this same thread.
  if (!address && !Binding::kMayBeAbsent) Binding::Missing(entry);
}

}  // namespace bound_detail

// Fn is the pointer type of the real declaration, so the calling convention comes with it.
template <typename Fn, typename Binding>
class BoundFunction {
  static_assert(std::is_pointer_v<Fn>);

 public:
  using Pointer = Fn;

  constexpr BoundFunction(const char* library, const char* function) : entry_{library, function} {}
  BoundFunction(const BoundFunction&) = delete;
  BoundFunction& operator=(const BoundFunction&) = delete;

  // For entries that always bind: an optional one is asked for its Target() first.
  template <typename... Args>
    requires(!Binding::kMayBeAbsent)
  decltype(auto) operator()(Args&&... args) {
    return Target()(std::forward<Args>(args)...);
  }

  // The function, or the answer `absent` where an optional entry has none.
  template <typename R, typename... Args>
  R CallOr(R absent, Args&&... args) {
    Fn f = Target();
    return f ? static_cast<R>(f(std::forward<Args>(args)...)) : absent;
  }

  // The override in force, else the bound address, binding it at the first call. Null only
  // for an optional entry the system lacks.
  Fn Target() {
    if (void* r = entry_.replacement.load(std::memory_order_acquire))
      return r == bound_detail::Absent() ? nullptr : reinterpret_cast<Fn>(r);
    if (!entry_.looked.load(std::memory_order_acquire)) bound_detail::Bind<Binding>(entry_);
    return reinterpret_cast<Fn>(entry_.address.load(std::memory_order_acquire));
  }

  BoundEntry& Entry() { return entry_; }

 private:
  BoundEntry entry_;
};

// Replaces one entry for the life of the guard and restores what was there before. A null
// replacement makes an optional entry absent, as on a system without the function.
template <typename Fn>
class ScopedOverride {
 public:
  template <typename Binding>
  ScopedOverride(BoundFunction<Fn, Binding>& bound, std::type_identity_t<Fn> replacement)
      : entry_(bound.Entry()),
        previous_(entry_.replacement.exchange(
            replacement ? reinterpret_cast<void*>(replacement) : bound_detail::Absent(), std::memory_order_acq_rel)) {}
  template <typename Binding>
  ScopedOverride(BoundFunction<Fn, Binding>& bound, std::nullptr_t) : ScopedOverride(bound, Fn{}) {}
  ~ScopedOverride() { entry_.replacement.store(previous_, std::memory_order_release); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

 private:
  BoundEntry& entry_;
  void* previous_;
};

// A function of a Windows system library that older systems lack: null where the library or
// the export is missing, and no error. A miss is not looked up again.
struct OptionalSystem {
  static constexpr bool kMayBeAbsent = true;
  static void* Bind(const BoundEntry& entry) {
    // System library names are plain ASCII.
    wchar_t name[64];
    int i = 0;
    for (; entry.library[i] && i < 63; ++i) name[i] = static_cast<unsigned char>(entry.library[i]);
    name[i] = 0;
    HMODULE m = LoadSystemLibrary(name);
    if (!m) return nullptr;
    void* address = reinterpret_cast<void*>(GetProcAddress(m, entry.function));
    if (!address) FreeLibrary(m);  // a bound library stays loaded for good, one without the export not
    return address;
  }
  static void Missing(const BoundEntry&) {}
};

template <typename Fn>
using OptionalFunction = BoundFunction<Fn, OptionalSystem>;

}  // namespace zt

#define ZT_BOUND_ENTRY(binding, library, name, ...)                                            \
  inline constinit ::zt::BoundFunction<ZT_BOUND_TYPE(name, __VA_ARGS__), ::zt::binding> name{ \
      ZT_BOUND_TEXT(library) ".dll", #name};
#define ZT_BOUND_OPTIONAL_ENTRY(binding, ...) ZT_BOUND_IF_OPTIONAL_##binding(ZT_BOUND_ENTRY(binding, __VA_ARGS__))
#define ZT_BOUND_TABLE_ENTRY(binding, ...) ZT_BOUND_IF_TABLE_##binding(ZT_BOUND_ENTRY(binding, __VA_ARGS__))

// The library's file name as a wide text, for the paths the program builds from it.
#define ZT_BOUND_LIBRARY_NAME_W(library) L"" ZT_BOUND_TEXT(library) ".dll"

// The entry's pointer type: the one given, else the SDK declaration's.
#define ZT_BOUND_TYPE(name, ...) ZT_BOUND_FIRST(__VA_ARGS__ __VA_OPT__(, ) decltype(&::name))
#define ZT_BOUND_FIRST(first, ...) first
#define ZT_BOUND_TEXT(x) ZT_BOUND_TEXT_OF(x)
#define ZT_BOUND_TEXT_OF(x) #x
// Which layer binds which kind: every Binding has a line in each.
#define ZT_BOUND_IF_OPTIONAL_OptionalSystem(entry) entry
#define ZT_BOUND_IF_OPTIONAL_SystemTable(entry)
#define ZT_BOUND_IF_OPTIONAL_ProgramFolderTable(entry)
#define ZT_BOUND_IF_TABLE_OptionalSystem(entry)
#define ZT_BOUND_IF_TABLE_SystemTable(entry) entry
#define ZT_BOUND_IF_TABLE_ProgramFolderTable(entry) entry
