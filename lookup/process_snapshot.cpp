#include "lookup/process_snapshot.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstring>

#include "runtime/api.h"
#include "runtime/bound_handles.h"

namespace zt {
namespace {

constexpr DWORD kEverything = TH32CS_SNAPHEAPLIST | TH32CS_SNAPPROCESS | TH32CS_SNAPTHREAD |
                              TH32CS_SNAPMODULE;
constexpr std::size_t kMaxText = 256;

std::string FixedText(const char* field) { return std::string(field, strnlen(field, kMaxText)); }

// A snapshot with module entries fails with ERROR_BAD_LENGTH while a process is loading or
// unloading modules; the system asks callers to try again. Any other failure is an answer.
// A few tries, a moment apart so the target gets on: the lookup runs once, at creation.
HANDLE TakeSnapshot(DWORD flags, DWORD processId) {
  constexpr int kAttempts = 8;
  for (int attempt = 1;; ++attempt) {
    HANDLE snapshot = api::CreateToolhelp32Snapshot(flags, processId);
    if (snapshot != INVALID_HANDLE_VALUE || attempt == kAttempts || GetLastError() != ERROR_BAD_LENGTH) {
      return snapshot;
    }
    Sleep(1);
  }
}

}  // namespace

std::int32_t ListProcesses(std::vector<ProcessRecord>& records, bool withPaths) {
  BoundKernelHandle snapshot(TakeSnapshot(kEverything, 0));
  if (snapshot.get() == INVALID_HANDLE_VALUE) return 0;

  std::vector<ProcessRecord> found;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = api::Process32First(snapshot.get(), &entry); more;
       more = api::Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == 0) continue;
    ProcessRecord record;
    record.parentProcessId = entry.th32ParentProcessID;
    record.processId = entry.th32ProcessID;
    record.imageName = FixedText(entry.szExeFile);
    if (withPaths) record.imagePath = GetProcessImagePath(entry.th32ProcessID);
    found.push_back(std::move(record));
  }
  snapshot.reset();

  records = std::move(found);
  return static_cast<std::int32_t>(records.size());
}

std::string GetProcessImagePath(std::uint32_t processId) {
  BoundKernelHandle snapshot(TakeSnapshot(TH32CS_SNAPMODULE, processId));
  if (snapshot.get() == INVALID_HANDLE_VALUE) return {};
  MODULEENTRY32 entry{};
  entry.dwSize = sizeof entry;
  // Left zeroed when there is no first module, which then reads as an empty path.
  api::Module32First(snapshot.get(), &entry);
  return FixedText(entry.szExePath);
}

}  // namespace zt
