// The process-wide lists: created before the main window is loaded, released after the
// message loop on a normal end only.
#pragma once

namespace zt::app {

void InitProcessState();
void ReleaseProcessState();

}  // namespace zt::app
