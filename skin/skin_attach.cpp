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
  BuiltInBytes image = BuiltInSkinLibrary();
  BoundKernelHandle file(api::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file) {
    DWORD written = 0;
    BOOL ok = api::WriteFile(file.get(), image.data, static_cast<DWORD>(image.size), &written, nullptr);
    file.reset();
    // A cut-off library would be found, and fail to load, on every later start: leave none.
    if (!ok || written != image.size) {
      api::DeleteFileW(path.c_str());
      return;
    }
  }
  api::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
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
