// GoogleTest's own place for a platform's pieces: GoogleTest single-threaded, with no thread of
// its own.
//
// Thread-safe on Windows, GoogleTest keeps its per-thread values (the SCOPED_TRACE stack, the
// failure reporter) through a watcher thread that it starts at the first use of one, often in
// the last milliseconds of a short test program. Wine (8 and 10 alike) can crash a process that
// ends while one of its threads is still starting: the ending kills the thread with a signal
// that its handler cannot yet take, and the whole process dies of SIGSEGV (exit 139) after
// every test passed. The suite's tests assert on the main thread only (their threads hand
// results back to it, tests/support/thread.h), so no lock is lost. This also leaves out
// GoogleTest's Notification, made of std::mutex, which the win32 thread model lacks.
//
// GoogleTest's death tests on Windows hold their handles in an AutoHandle that it declares only
// when thread-safe: the same here.
#ifndef GOOGLETEST_INCLUDE_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_
#define GOOGLETEST_INCLUDE_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_

#include <windows.h>

#define GTEST_IS_THREADSAFE 0

namespace testing::internal {

class AutoHandle {
 public:
  typedef void* Handle;
  AutoHandle() = default;
  explicit AutoHandle(Handle handle) : handle_(handle) {}
  ~AutoHandle() { Reset(); }
  AutoHandle(const AutoHandle&) = delete;
  AutoHandle& operator=(const AutoHandle&) = delete;

  Handle Get() const { return handle_; }
  void Reset() { Reset(INVALID_HANDLE_VALUE); }
  void Reset(Handle handle) {
    if (handle_ != handle && handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace testing::internal

#endif  // GOOGLETEST_INCLUDE_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_
