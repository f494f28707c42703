#include "app/program.h"

#include <windows.h>

#include "app/creation_wiring.h"
#include "app/main_window.h"
#include "app/temp_launch.h"
#include "base/wide_path.h"
#include "hotkey/hotkey_table.h"
#include "lookup/window_list.h"
#include "runtime/api.h"
#include "runtime/fatal.h"
#include "runtime/program_folder.h"

namespace zt::app {

void InitProcessState() {
  CreateWindowAccumulator();
  CreateHotkeyTable();
}

void ReleaseProcessState() {
  ReleaseWindowAccumulator();
  ReleaseHotkeyTable();
}

void RunMessageLoop() {
  MSG msg;
  // Wide, so typed characters reach the wide windows as UTF-16, not in the system's code page.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The system sends a change of scale; a posted one comes from another program, and its
    // rectangle pointer points into that program's memory, if anywhere.
    if (msg.message == WM_DPICHANGED) continue;
    if (PreTranslateMainWindowKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

namespace {

// Whatever the program or a system component loads by a bare name from now on comes from the
// system folder only, never from the program's folder, the current one or PATH.
// From Windows 8 and an update of Windows 7; an unpatched Windows 7 goes on without it.
void NarrowLibrarySearch() {
  api::optional::SetDefaultDllDirectories.CallOr(FALSE, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

int RunProgram() {
  NarrowLibrarySearch();
  // Plain form: the current directory has a length limit of its own, which the manifest's
  // long-path entry lifts where the system has long paths enabled.
  SetCurrentDirectoryW(AsDirectory(ProgramFolderW()).c_str());
  InitProcessState();
  NotifyTempLaunch();
  if (!LoadWiredMainWindow()) RaiseFatalRuntimeError("载入启动窗口失败");
  RunMessageLoop();
  // Released here rather than from an exit hook: the fatal path ends the process before this
  // line, so it never runs there.
  ReleaseProcessState();
  return 0;
}

}  // namespace zt::app
