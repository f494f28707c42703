// Functions bound by name: each entry names a library and an export, is bound at its first
// call (thread-safe), and stays bound for the life of the process. A failed binding is the
// fatal run-time error. Entries are also the test seam: ScopedOverride replaces one entry for
// a scope.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

namespace zt {

enum class LibraryOrigin {
  System,         // Windows library: loaded from the system folder only
  ProgramFolder,  // the program's own folder only: never the system folders or PATH
};

struct BoundEntry {
  const char* library;
  const char* function;
  LibraryOrigin origin;
  std::atomic<void*> address{nullptr};
  std::atomic<void*> replacement{nullptr};
};

// Returns the entry's address, binding it on first use; never returns on failure.
void* ResolveBoundEntry(BoundEntry& entry);
// The same for a function that older systems lack: null when the library or the export is
// missing, and no error box. A miss is looked up again on the next call (it is rare and cheap).
void* ProbeBoundEntry(BoundEntry& entry);

// Fn is the pointer type of the real declaration, so the calling convention comes with it.
template <typename Fn>
class BoundFunction {
  static_assert(std::is_pointer_v<Fn>);

 public:
  constexpr BoundFunction(const char* library, const char* function, LibraryOrigin origin)
      : entry_{library, function, origin} {}
  BoundFunction(const BoundFunction&) = delete;
  BoundFunction& operator=(const BoundFunction&) = delete;

  template <typename... Args>
  decltype(auto) operator()(Args&&... args) {
    return Target()(std::forward<Args>(args)...);
  }

  Fn Target() {
    if (void* r = entry_.replacement.load(std::memory_order_acquire)) return reinterpret_cast<Fn>(r);
    void* a = entry_.address.load(std::memory_order_acquire);
    if (!a) a = ResolveBoundEntry(entry_);
    return reinterpret_cast<Fn>(a);
  }

  // For entries the caller can do without: null where the system lacks the function.
  Fn TryTarget() {
    if (void* r = entry_.replacement.load(std::memory_order_acquire)) return reinterpret_cast<Fn>(r);
    void* a = entry_.address.load(std::memory_order_acquire);
    if (!a) a = ProbeBoundEntry(entry_);
    return reinterpret_cast<Fn>(a);
  }

  BoundEntry& Entry() { return entry_; }

 private:
  BoundEntry entry_;
};

// Replaces one entry for the life of the guard and restores what was there before.
template <typename Fn>
class ScopedOverride {
 public:
  ScopedOverride(BoundFunction<Fn>& bound, Fn replacement)
      : entry_(bound.Entry()),
        previous_(entry_.replacement.exchange(reinterpret_cast<void*>(replacement),
                                              std::memory_order_acq_rel)) {}
  ~ScopedOverride() { entry_.replacement.store(previous_, std::memory_order_release); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

 private:
  BoundEntry& entry_;
  void* previous_;
};

}  // namespace zt
