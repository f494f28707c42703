#include "demo/message_log.h"

#include <windows.h>

namespace zt::demo {

namespace {
LARGE_INTEGER g_start{};
LARGE_INTEGER g_freq{};
}  // namespace

void StartClock() {
  QueryPerformanceFrequency(&g_freq);
  QueryPerformanceCounter(&g_start);
}

std::uint64_t MicrosSinceStart() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  if (g_freq.QuadPart <= 0) return 0;
  auto ticks = static_cast<std::uint64_t>(now.QuadPart - g_start.QuadPart);
  auto freq = static_cast<std::uint64_t>(g_freq.QuadPart);
  // Whole seconds and remainder apart, so ticks * 10^6 cannot overflow.
  return ticks / freq * 1000000 + ticks % freq * 1000000 / freq;
}

MessageLog::~MessageLog() = default;

bool MessageLog::Open(const std::string& path) {
  // Readers (the tests, a tail) may open and even truncate the file while we write.
  file_.reset(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file_.valid();
}

void MessageLog::Append(const MouseMessage& m) {
  if (!file_) return;
  // One WriteFile per line and no buffer of our own: the line is visible to readers at once.
  std::string line = FormatLogLine(m);
  DWORD put = 0;
  WriteFile(file_.get(), line.data(), static_cast<DWORD>(line.size()), &put, nullptr);
}

}  // namespace zt::demo
