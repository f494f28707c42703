// Started from a ".tmp" file, the program zeroes the first three bytes of a named shared
// memory that the process which started it created, where those bytes are committed and
// writable; a mapping of any other kind it leaves alone.
#pragma once

#include <string_view>

namespace zt::app {

void NotifyTempLaunch();
// The same, for an executable file name given by the caller.
void NotifyTempLaunchFor(std::string_view fileName);

}  // namespace zt::app
