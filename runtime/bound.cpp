#include "runtime/bound.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "runtime/fatal.h"
#include "runtime/program_folder.h"
#include "base/system_library.h"
#include "base/wide_path.h"
#include "base/wide_text.h"

namespace zt {
namespace {

// A Windows lock, statically initialised: no thread runtime comes with it.
SRWLOCK g_bindLock = SRWLOCK_INIT;

class BindLock {
 public:
  BindLock() { AcquireSRWLockExclusive(&g_bindLock); }
  ~BindLock() { ReleaseSRWLockExclusive(&g_bindLock); }
  BindLock(const BindLock&) = delete;
  BindLock& operator=(const BindLock&) = delete;
};

HMODULE LoadNamedLibrary(const BoundEntry& entry) {
  // Library names are code page 936 texts like every other name the program holds.
  std::wstring name = Cp936ToWide(entry.library);
  if (name.empty()) return nullptr;
  // Never the program's folder: a planted copy of a Windows library must not be picked up.
  if (entry.origin == LibraryOrigin::System) return LoadSystemLibrary(name.c_str());
  // By full path only: a bare name would search the system folders and PATH, user-writable
  // folders among them, and a library planted there would run with the program's rights.
  return LoadLibraryW(LongPath(ProgramFolderW() + L"\\" + name).c_str());
}

}  // namespace

void* ProbeBoundEntry(BoundEntry& entry) {
  BindLock lock;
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
