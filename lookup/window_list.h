// The visible top-level windows of the desktop.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct WindowRecord {
  HWND handle = nullptr;
  std::uint32_t processId = 0;
  std::uint32_t threadId = 0;
  std::string className;  // at most 254 bytes
  std::string title;      // at most 254 bytes
};

// The process-wide accumulator that the enumeration fills; it lives from start-up to the
// at-exit release and is empty whenever ListVisibleWindows is not running.
void CreateWindowAccumulator();
void ReleaseWindowAccumulator();
// The accumulator itself, for the enumeration callback (and the tests); null outside
// CreateWindowAccumulator ... ReleaseWindowAccumulator.
std::vector<WindowRecord>* WindowAccumulator();

// Replaces records by the visible top-level windows in enumeration order; returns their count.
// Not reentrant: it fills the process-wide accumulator. Without the accumulator it returns 0
// and leaves records alone.
std::int32_t ListVisibleWindows(std::vector<WindowRecord>& records);

}  // namespace zt
