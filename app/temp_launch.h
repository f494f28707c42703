// Started from a ".tmp" file, the program zeroes the first three bytes of a named shared
// memory that the process which started it created.
#pragma once

#include <string_view>

namespace zt::app {

void NotifyTempLaunch();
// The same, for an executable file name given by the caller.
void NotifyTempLaunchFor(std::string_view fileName);

}  // namespace zt::app
