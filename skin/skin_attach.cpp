#include "skin/skin_attach.h"

#include <cstring>
#include <memory>
#include <new>

#include "runtime/api.h"
#include "runtime/program_folder.h"
#include "runtime/bound_handles.h"
#include "base/wide_path.h"
#include "skin/builtin_data.h"

namespace zt {

std::wstring SkinLibraryPathW() { return ProgramFolderW() + L"\\" + kSkinLibraryName; }

void DeploySkinLibrary() { DeploySkinLibraryTo(SkinLibraryPathW()); }

void DeploySkinLibraryTo(const std::wstring& libraryPath) {
  // Past the plain limit only the prefixed form reaches the file.
  const std::wstring path = LongPath(libraryPath);
  WIN32_FIND_DATAW found;
  if (BoundFindHandle search{api::FindFirstFileW(path.c_str(), &found)}) {
    return;  // whatever is there is used as it is
  }
  // Written whole under a name of this process's own beside the library, then given the
  // library's name: a copy of the program starting at the same moment never meets half a
  // library under that name, nor cuts off one that another copy is loading. A process of the
  // same number that ended half-way left nothing anyone reads, so its file is written over.
  std::wstring suffix = L".00000000.tmp";
  for (DWORD pid = GetCurrentProcessId(), i = 8; i > 0; pid >>= 4, --i) suffix[i] = L"0123456789ABCDEF"[pid & 15];
  const std::wstring temp = LongPath(libraryPath + suffix);
  BuiltInBytes image = BuiltInSkinLibrary();
  BoundKernelHandle file(
      api::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
  if (!file) return;
  DWORD written = 0;
  const BOOL ok = api::WriteFile(file.get(), image.data, static_cast<DWORD>(image.size), &written, nullptr);
  file.reset();
  // Without MOVEFILE_REPLACE_EXISTING the name is taken only while nothing holds it: a library
  // another copy has just put there wins, and this one is let go. A cut-off one never gets it.
  if (!ok || written != image.size || !api::MoveFileExW(temp.c_str(), path.c_str(), 0)) {
    api::DeleteFileW(temp.c_str());
  }
}

void AttachBuiltInSkin(std::int32_t number) {
  DeploySkinLibrary();
  BuiltInBytes skin = BuiltInSkin(number);
  // The library gets a private copy, freed as soon as it has read it; none when memory is short.
  std::unique_ptr<unsigned char[]> copy;
  if (skin.data) {
    copy.reset(new (std::nothrow) unsigned char[skin.size]);
    if (copy) std::memcpy(copy.get(), skin.data, skin.size);
  }
  api::SkinH_AttachRes(copy.get(), copy ? static_cast<int>(skin.size) : 0, "", 0, 0, 0);
}

}  // namespace zt
