#include "app/program.h"

#include <windows.h>

#include "app/creation_wiring.h"
#include "app/main_window.h"
#include "app/temp_launch.h"
#include "base/wide_path.h"
#include "hotkey/hotkey_table.h"
#include "lookup/window_list.h"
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
    if (PreTranslateMainWindowKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int RunProgram() {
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
