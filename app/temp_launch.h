// Started from a ".tmp" file, the program zeroes the first three bytes of a named shared
// memory that the process which started it created.
#pragma once

namespace zt::app {

void NotifyTempLaunch();

}  // namespace zt::app
