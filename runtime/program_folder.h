// Where the program's executable lives.
#pragma once

#include <string>

namespace zt {

// Full path of the executable's module.
std::string ProgramPath();
// The executable's folder, without a trailing backslash.
std::string ProgramFolder();
// The part of the executable's path after its last backslash.
std::string ProgramFileName();

}  // namespace zt
