#include "runtime/program_folder.h"

#include <windows.h>

#include <vector>

#include "base/wide_path.h"
#include "base/wide_text.h"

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

std::string ProgramFileNameCp936() { return WideToCp936(ProgramFileNameW()); }

}  // namespace zt
