// Where the program's executable lives. Paths are UTF-16: a code page 936 path can neither
// spell every folder nor be cut by bytes, as a second byte can be 0x5C.
#pragma once

#include <string>

namespace zt {

// Full path of the executable's module, at any length.
std::wstring ProgramPathW();
// The executable's folder, without a trailing backslash.
std::wstring ProgramFolderW();
// The part of the executable's path after its last backslash.
std::wstring ProgramFileNameW();
// That file name in code page 936, for the program's text rules; characters the code page
// cannot spell come out as '?'.
std::string ProgramFileNameCp936();

}  // namespace zt
