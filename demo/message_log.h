// The optional log file: one line per watched mouse message, written straight through.
#pragma once

#include <cstdint>
#include <string>

#include "base/handles.h"
#include "demo/mouse_text.h"

namespace zt::demo {

// Fixes the zero of the log's clock; called first thing at start-up.
void StartClock();
// Microseconds on a monotonic clock since StartClock.
std::uint64_t MicrosSinceStart();

class MessageLog {
 public:
  MessageLog() = default;
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // Opens (creating when needed) the file for appending; false when it cannot be opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_.valid(); }
  void Append(const MouseMessage& m);

 private:
  KernelHandle file_;
};

}  // namespace zt::demo
