// Giving the program its skin: the skin library is written beside the executable when it is
// missing, then a built-in skin is handed to it.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/table_bindings.h"
#include "skinlib/attach_res.h"

// The skin library's one export, bound by name from the program's folder as the table's system
// functions are from the system's (and, like them, replaceable in a test): address and length
// of a skin file, a text, three integers. The library's file name is the list's too.
#define ZT_SKIN_LIBRARY SkinH_EL
#define ZT_SKIN_LIBRARY_FUNCTIONS(X) X(ProgramFolderTable, ZT_SKIN_LIBRARY, SkinH_AttachRes)

namespace zt {

constexpr const wchar_t* kSkinLibraryName = ZT_BOUND_LIBRARY_NAME_W(ZT_SKIN_LIBRARY);

// The program's folder followed by "\SkinH_EL.dll".
std::wstring SkinLibraryPathW();

// Writes the built-in library, hidden, unless an entry of that name (file or folder, hidden or
// not) already exists; it is written beside under another name and then moved to its own, so
// that the library's name never stands for half a file. Reports nothing.
void DeploySkinLibrary();
// The same, for a library path given by the caller.
void DeploySkinLibraryTo(const std::wstring& path);

// Deploys the library, then attaches built-in skin n (1 to 33; any other number passes no skin).
void AttachBuiltInSkin(std::int32_t number);

}  // namespace zt

namespace zt::api {

ZT_SKIN_LIBRARY_FUNCTIONS(ZT_BOUND_TABLE_ENTRY)

}  // namespace zt::api
