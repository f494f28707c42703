#include "app/creation_wiring.h"

#include "app/click_run.h"
#include "app/hotkey_actions.h"
#include "app/main_window.h"
#include "hotkey/hotkey_registry.h"
#include "lookup/window_lookup.h"
#include "skin/skin_attach.h"

namespace zt::app {
namespace {

constexpr const char* kTargetProcess = "HD-Frontend.exe";
constexpr int kStartKey = 120;  // F9
constexpr int kPauseKey = 121;  // F10
constexpr int kBuiltInSkin = 15;

void OnMainWindowCreated(MainWindow& window) {
  window.ClickRun().targetWindow = FindWindowByProcess(kTargetProcess);
  BindHotkeyActions();
  RegisterPolledHotkey(&OnStartHotkey, kStartKey);
  RegisterPolledHotkey(&OnPauseHotkey, kPauseKey);
  AttachBuiltInSkin(kBuiltInSkin);
}

MainWindowEvents ProgramEvents() {
  MainWindowEvents events;
  events.created = &OnMainWindowCreated;
  // The slot is the ControlId value, the index EventOf later reads.
  auto on = [&](ControlId id, EventHandler handler) { events.controls[static_cast<int>(id)] = handler; };
  on(ControlId::Button1, &OnSetButtonClicked);  // 按钮1: clicked
  on(ControlId::Timer2, &OnSecondsTick);        // 时钟2: every second of a run
  on(ControlId::Timer1, &OnClickTick);          // 时钟1: every click
  return events;
}

}  // namespace

HWND LoadWiredMainWindow() { return LoadMainWindow(ProgramEvents()); }

}  // namespace zt::app
