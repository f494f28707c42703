#include "runtime/program_folder.h"

#include <windows.h>

#include <vector>

#include "runtime/wide_path.h"

namespace zt {

std::wstring ProgramPathW() {
  // MAX_PATH is not a limit on long-path systems: grow until the name fits.
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) return std::wstring(buf.data(), n);
    buf.resize(buf.size() * 2);
  }
}

std::wstring ProgramFolderW() { return std::wstring(SplitAtLastBackslash(ProgramPathW()).folder); }

std::wstring ProgramFileNameW() { return std::wstring(SplitAtLastBackslash(ProgramPathW()).file); }

std::string ProgramFileNameCp936() {
  std::wstring name = ProgramFileNameW();
  if (name.empty()) return {};
  constexpr UINT kCp936 = 936;
  int n = WideCharToMultiByte(kCp936, 0, name.data(), static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) WideCharToMultiByte(kCp936, 0, name.data(), static_cast<int>(name.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace zt
