#include "runtime/table_bindings.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "base/system_library.h"
#include "base/wide_path.h"
#include "base/wide_text.h"
#include "runtime/api.h"
#include "runtime/fatal.h"
#include "runtime/program_folder.h"

namespace zt {
namespace {

// How long a fresh copy of the library may be held by whoever opened it to read it.
constexpr ULONGLONG kHeldFileWait = 2000;
constexpr DWORD kHeldFileRetry = 50;

void* ExportOf(HMODULE m, const BoundEntry& entry) {
  if (!m) return nullptr;
  if (void* address = reinterpret_cast<void*>(GetProcAddress(m, entry.function))) return address;
  // A bound library stays loaded for good; one without the export is let go again.
  FreeLibrary(m);
  return nullptr;
}

// By full path only: a bare name would search the system folders and PATH, user-writable
// folders among them, and a library planted there would run with the program's rights.
HMODULE LoadProgramLibrary(const std::wstring& name) {
  const std::wstring path = LongPath(ProgramFolderW() + L"\\" + name);
  // Its own imports from the system folder only. Where the loader lacks the search-folder
  // flags (Windows 7 without its loader update: AddDllDirectory's absence tells, as the
  // loader's documentation has it), a library loaded by full path takes the altered search
  // order, which starts at the library's own folder; its imports are Windows' known libraries,
  // which the loader takes from the system folder whatever the order.
  const DWORD flags = api::optional::AddDllDirectory.Target() ? LOAD_LIBRARY_SEARCH_SYSTEM32 : LOAD_WITH_ALTERED_SEARCH_PATH;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (HMODULE m = api::LoadLibraryExW(path.c_str(), nullptr, flags)) return m;
    // A virus scanner opens a freshly written executable to scan it, and the load fails while
    // it holds the file: wait for it, a little. Any other error will not pass by itself.
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) return nullptr;
    if (GetTickCount64() - start >= kHeldFileWait) return nullptr;
    Sleep(kHeldFileRetry);
  }
}

}  // namespace

void* SystemTable::Bind(const BoundEntry& entry) {
  // Library names are code page 936 texts like every other name the program holds.
  const std::wstring name = Cp936ToWide(entry.library);
  // Never the program's folder: a planted copy of a Windows library must not be picked up.
  return name.empty() ? nullptr : ExportOf(LoadSystemLibrary(name.c_str()), entry);
}

void* ProgramFolderTable::Bind(const BoundEntry& entry) {
  const std::wstring name = Cp936ToWide(entry.library);
  return name.empty() ? nullptr : ExportOf(LoadProgramLibrary(name), entry);
}

void SystemTable::Missing(const BoundEntry& entry) {
  char message[512];
  std::snprintf(message, sizeof message, "无法找到指定DLL库文件“%s”中的输出命令“%s”", entry.library,
                entry.function);
  RaiseFatalRuntimeError(message);
}

}  // namespace zt
