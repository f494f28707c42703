#include "app/click_run.h"
#include "app/handlers.h"
#include "app/hotkey_actions.h"
#include "hotkey/hotkey_registry.h"
#include "skin/skin_attach.h"
#include "lookup/window_lookup.h"

namespace zt::app {

constexpr const char* kTargetProcess = "HD-Frontend.exe";
constexpr int kStartKey = 120;  // F9
constexpr int kPauseKey = 121;  // F10
constexpr int kBuiltInSkin = 15;

void OnMainWindowCreated() {
  ClickRun().targetWindow = FindWindowByProcess(kTargetProcess);
  RegisterPolledHotkey(&OnStartHotkey, kStartKey);
  RegisterPolledHotkey(&OnPauseHotkey, kPauseKey);
  AttachBuiltInSkin(kBuiltInSkin);
}

}  // namespace zt::app
