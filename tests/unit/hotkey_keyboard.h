// A scripted keyboard for hotkey tests: answers key-state queries the way GetAsyncKeyState
// does (most significant bit: down now; low bit: pressed since this key's previous query).
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/api.h"

namespace zt::test {

class ScriptedKeyboard {
 public:
  void Press(int key) {
    down_[key] = true;
    pressedSinceQuery_[key] = true;
  }
  void Release(int key) { down_[key] = false; }
  void Tap(int key) {
    Press(key);
    Release(key);
  }

  SHORT Query(int key) {
    queries_.push_back(key);
    if (key < 0 || key > 255) return 0;
    const int value = (down_[key] ? 0x8000 : 0) | (pressedSinceQuery_[key] ? 1 : 0);
    pressedSinceQuery_[key] = false;
    return static_cast<SHORT>(static_cast<std::uint16_t>(value));
  }

  // Every key queried so far, in order.
  const std::vector<int>& queries() const { return queries_; }
  void ClearQueries() { queries_.clear(); }

 private:
  std::array<bool, 256> down_{};
  std::array<bool, 256> pressedSinceQuery_{};
  std::vector<int> queries_;
};

// Makes zt::api::GetAsyncKeyState answer from a scripted keyboard while it lives.
class UseKeyboard {
 public:
  explicit UseKeyboard(ScriptedKeyboard& keyboard) : previous_(active_) { active_ = &keyboard; }
  ~UseKeyboard() { active_ = previous_; }
  UseKeyboard(const UseKeyboard&) = delete;
  UseKeyboard& operator=(const UseKeyboard&) = delete;

 private:
  static SHORT WINAPI Query(int key) { return active_ ? active_->Query(key) : 0; }

  inline static ScriptedKeyboard* active_ = nullptr;
  ScriptedKeyboard* previous_;
  ScopedOverride<decltype(&::GetAsyncKeyState)> override_{api::GetAsyncKeyState, &Query};
};

// Stands in for CreateThread and CloseHandle: records what would have started, in order, and
// checks that every handle is closed at once.
class RecordedThreads {
 public:
  struct Start {
    LPTHREAD_START_ROUTINE routine;
    std::int32_t parameter;
  };

  RecordedThreads() { active_ = this; }
  ~RecordedThreads() { active_ = nullptr; }
  RecordedThreads(const RecordedThreads&) = delete;
  RecordedThreads& operator=(const RecordedThreads&) = delete;

  const std::vector<Start>& starts() const { return starts_; }
  std::vector<std::int32_t> Parameters() const {
    std::vector<std::int32_t> p;
    for (const Start& s : starts_) p.push_back(s.parameter);
    return p;
  }
  void Clear() { starts_.clear(); }
  // Handle events as "create N" / "close N", N counting the starts from 1.
  const std::vector<std::string>& log() const { return log_; }
  void FailStarts(bool fail) { fail_ = fail; }

 private:
  static HANDLE WINAPI Create(LPSECURITY_ATTRIBUTES security, SIZE_T stack,
                              LPTHREAD_START_ROUTINE routine, LPVOID parameter, DWORD flags,
                              LPDWORD threadId) {
    RecordedThreads& self = *active_;
    if (security != nullptr || stack != 0 || flags != 0 || threadId == nullptr) {
      self.log_.push_back("bad arguments");
    }
    if (self.fail_) {
      self.log_.push_back("create failed");
      return nullptr;
    }
    self.starts_.push_back(
        {routine, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(parameter))});
    const std::size_t n = ++self.created_;
    self.log_.push_back("create " + std::to_string(n));
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x10000 + n));
  }
  static BOOL WINAPI Close(HANDLE h) {
    RecordedThreads& self = *active_;
    const auto v = reinterpret_cast<std::uintptr_t>(h);
    self.log_.push_back(v == 0 ? "close null" : "close " + std::to_string(v - 0x10000));
    return v != 0;
  }

  inline static RecordedThreads* active_ = nullptr;
  std::vector<Start> starts_;
  std::vector<std::string> log_;
  std::size_t created_ = 0;
  bool fail_ = false;
  ScopedOverride<decltype(&::CreateThread)> create_{api::CreateThread, &Create};
  ScopedOverride<decltype(&::CloseHandle)> close_{api::CloseHandle, &Close};
};

}  // namespace zt::test
