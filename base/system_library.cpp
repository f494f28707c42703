#include "base/system_library.h"

#include <cwchar>

namespace zt {

HMODULE LoadSystemLibrary(const wchar_t* name) {
  // The flag exists from Windows 8, and on Windows 7 with its loader update; elsewhere the call
  // fails with ERROR_INVALID_PARAMETER and the full path in the system folder does the same.
  if (HMODULE m = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return m;
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  wchar_t path[MAX_PATH];
  const UINT n = GetSystemDirectoryW(path, MAX_PATH);
  const std::size_t length = std::wcslen(name);
  if (n == 0 || n + 1 + length >= MAX_PATH) return nullptr;
  path[n] = L'\\';
  std::wmemcpy(path + n + 1, name, length + 1);
  return LoadLibraryW(path);
}

}  // namespace zt
