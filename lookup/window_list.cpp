#include "lookup/window_list.h"

#include <cstring>
#include <memory>

#include "runtime/api.h"

namespace zt {
namespace {

std::unique_ptr<std::vector<WindowRecord>> g_accumulator;

// A text buffer of 256 spaces and a zero; the functions are told 255, so at most 254 bytes
// come back before the zero.
struct TextBuffer {
  char bytes[257];
  TextBuffer() {
    std::memset(bytes, ' ', 256);
    bytes[256] = '\0';
  }
  std::string Text() const { return std::string(bytes); }
};

BOOL CALLBACK RecordVisibleWindow(HWND window, LPARAM) {
  std::vector<WindowRecord>* accumulator = WindowAccumulator();
  if (!accumulator || !api::IsWindowVisible(window)) return TRUE;
  TextBuffer title, className;
  api::GetWindowTextA(window, title.bytes, 255);
  api::GetClassNameA(window, className.bytes, 255);
  DWORD processId = 0;
  const DWORD threadId = api::GetWindowThreadProcessId(window, &processId);
  accumulator->push_back({window, processId, threadId, className.Text(), title.Text()});
  return TRUE;
}

}  // namespace

void CreateWindowAccumulator() { g_accumulator = std::make_unique<std::vector<WindowRecord>>(); }
void ReleaseWindowAccumulator() { g_accumulator.reset(); }
std::vector<WindowRecord>* WindowAccumulator() { return g_accumulator.get(); }

std::int32_t ListVisibleWindows(std::vector<WindowRecord>& records) {
  std::vector<WindowRecord>* accumulator = WindowAccumulator();
  // Before start-up made it or after shut-down let it go there is nothing to list into, and
  // the caller's records stay as they were.
  if (!accumulator) return 0;
  api::EnumWindows(RecordVisibleWindow, 0);
  records = *accumulator;
  // Emptied and its storage let go, so nothing of this call is kept until the next one.
  std::vector<WindowRecord>().swap(*accumulator);
  return static_cast<std::int32_t>(records.size());
}

}  // namespace zt
