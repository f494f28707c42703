// Giving the program its skin: the skin library is written beside the executable when it is
// missing, then a built-in skin is handed to it.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/bound.h"
#include "skinlib/attach_res.h"

namespace zt {

constexpr const wchar_t* kSkinLibraryName = L"SkinH_EL.dll";

// The program's folder followed by "\SkinH_EL.dll".
std::wstring SkinLibraryPathW();

// Writes the built-in library, hidden, unless an entry of that name (file or folder, hidden or
// not) already exists. Reports nothing.
void DeploySkinLibrary();
// The same, for a library path given by the caller.
void DeploySkinLibraryTo(const std::wstring& path);

// Deploys the library, then attaches built-in skin n (1 to 33; any other number passes no skin).
void AttachBuiltInSkin(std::int32_t number);

}  // namespace zt

namespace zt::api {

// The skin library's export, bound by name as the table's system functions are (and, like
// them, replaceable in a test): address and length of a skin file, a text, three integers.
extern BoundFunction<skinlib::AttachResFn, ProgramFolderTable> SkinH_AttachRes;

}  // namespace zt::api
