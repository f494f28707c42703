// Threads and a lock for tests, on the Windows API: the build's thread model (win32) has no
// std::thread or std::mutex.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <utility>

namespace zt::test {

// Runs a function on a thread of its own; joined at the latest when the object goes.
class Thread {
 public:
  Thread() = default;
  explicit Thread(std::function<void()> body) : body_(std::make_unique<std::function<void()>>(std::move(body))) {
    handle_ = CreateThread(nullptr, 0, &Run, body_.get(), 0, nullptr);
  }
  ~Thread() { join(); }
  Thread(Thread&& o) noexcept : body_(std::move(o.body_)), handle_(std::exchange(o.handle_, nullptr)) {}
  Thread& operator=(Thread&& o) noexcept {
    if (this != &o) {
      join();
      body_ = std::move(o.body_);
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  bool joinable() const { return handle_ != nullptr; }
  void join() {
    if (!handle_) return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  static DWORD WINAPI Run(LPVOID body) {
    (*static_cast<std::function<void()>*>(body))();
    return 0;
  }
  std::unique_ptr<std::function<void()>> body_;
  HANDLE handle_ = nullptr;
};

// A lock for std::lock_guard.
class Lock {
 public:
  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace zt::test
