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

namespace {

// The next message to handle, false at WM_QUIT. Windows makes WM_TIMER only when no posted
// message waits, so a stream of posted messages from another program would hold the clicks and
// the count back for as long as it lasts: after a message that is not a timer's, a due timer
// is taken first. After a timer's, GetMessage alone: it answered a timer, so nothing posted
// waited, and an idle program, woken by its timers only, makes no extra call.
//
// The loops Windows runs itself (the 完成 box's, a menu's, a window's move or size) take
// messages in GetMessage's order, so there a stream still holds the timers back. Only a
// message-filter hook (WH_MSGFILTER sees every message those loops take) could run due ticks
// there; it is not worth one: the run's timers are stopped while the box shows, a menu or a
// drag lasts only while the user holds it, and Windows keeps at most 10,000 posted messages
// in a queue, so a backlog there is short. Posted WM_TIMERs come before the timers' own in
// any loop, here too; the timers act on none of them early (TickGate).
bool NextMessage(MSG& msg, bool& afterTimer) {
  // Wide, so typed characters reach the wide windows as UTF-16, not in the system's code page.
  if (afterTimer || !PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
  }
  // PeekMessage answers WM_QUIT whatever its filter says.
  if (msg.message == WM_QUIT) return false;
  afterTimer = msg.message == WM_TIMER;
  return true;
}

}  // namespace

void RunMessageLoop() {
  MSG msg;
  bool afterTimer = true;
  while (NextMessage(msg, afterTimer)) {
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
