// Functions of the Windows system libraries that older systems lack, looked up by name. The
// library comes from the system folder only, never from the program's folder or PATH, where a
// planted copy could lie.
#pragma once

#include <windows.h>

#include <atomic>

namespace zt {

// The system library of that name, loaded from the system folder and kept for the life of
// the process; null where the system has no such library.
HMODULE LoadSystemLibrary(const wchar_t* name);

// One optional export of a system library. Looked up at the first call to get() and kept;
// threads that race there look up the same address, so the answer is the same for all.
template <typename Fn>
class OptionalSystemFunction {
 public:
  constexpr OptionalSystemFunction(const wchar_t* library, const char* function)
      : library_(library), function_(function) {}
  OptionalSystemFunction(const OptionalSystemFunction&) = delete;
  OptionalSystemFunction& operator=(const OptionalSystemFunction&) = delete;

  // Null where the system lacks the library or the export.
  Fn get() {
    if (state_.load(std::memory_order_acquire) != kLooked) LookUp();
    return reinterpret_cast<Fn>(address_.load(std::memory_order_acquire));
  }

 private:
  static constexpr int kLooked = 1;

  void LookUp() {
    void* a = nullptr;
    if (HMODULE m = LoadSystemLibrary(library_)) a = reinterpret_cast<void*>(GetProcAddress(m, function_));
    address_.store(a, std::memory_order_release);
    state_.store(kLooked, std::memory_order_release);
  }

  const wchar_t* library_;
  const char* function_;
  std::atomic<void*> address_{nullptr};
  std::atomic<int> state_{0};
};

}  // namespace zt
