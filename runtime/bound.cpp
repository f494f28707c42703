#include "runtime/bound.h"

#include <windows.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "runtime/fatal.h"
#include "runtime/program_folder.h"

namespace zt {
namespace {

std::mutex& BindMutex() {
  static std::mutex m;
  return m;
}

std::string SystemFolder() {
  char buf[MAX_PATH];
  UINT n = GetSystemDirectoryA(buf, sizeof buf);
  return (n == 0 || n >= sizeof buf) ? std::string() : std::string(buf, n);
}

HMODULE LoadNamedLibrary(const BoundEntry& entry) {
  if (entry.origin == LibraryOrigin::System) {
    // Never the program's folder: a planted copy of a Windows library must not be picked up.
    std::string folder = SystemFolder();
    if (folder.empty()) return nullptr;
    return LoadLibraryA((folder + "\\" + entry.library).c_str());
  }
  HMODULE m = LoadLibraryA((ProgramFolder() + "\\" + entry.library).c_str());
  if (!m) m = LoadLibraryA(entry.library);
  return m;
}

}  // namespace

void* ProbeBoundEntry(BoundEntry& entry) {
  std::lock_guard<std::mutex> lock(BindMutex());
  if (void* a = entry.address.load(std::memory_order_acquire)) return a;
  if (HMODULE m = LoadNamedLibrary(entry)) {
    if (void* address = reinterpret_cast<void*>(GetProcAddress(m, entry.function))) {
      entry.address.store(address, std::memory_order_release);
      return address;
    }
    // A bound library stays loaded for good; one without the export is let go again.
    FreeLibrary(m);
  }
  return nullptr;
}

void* ResolveBoundEntry(BoundEntry& entry) {
  if (void* a = ProbeBoundEntry(entry)) return a;
  // Outside the lock: the error box runs a message loop, and what it dispatches may bind
  // other functions on this same thread.
  char message[512];
  std::snprintf(message, sizeof message, "无法找到指定DLL库文件“%s”中的输出命令“%s”", entry.library,
                entry.function);
  RaiseFatalRuntimeError(message);
}

}  // namespace zt
