// The program from start-up to its exit code.
#pragma once

namespace zt::app {

// Start-up, the message loop, the release; returns the exit code of a normal end. The fatal
// run-time error never returns.
int RunProgram();

// The process-wide lists: created before the main window is loaded, released after the
// message loop on a normal end only.
void InitProcessState();
void ReleaseProcessState();

// Runs until WM_QUIT; the only message loop of the main thread.
void RunMessageLoop();

}  // namespace zt::app
