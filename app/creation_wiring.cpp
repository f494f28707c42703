#include "app/click_run.h"
#include "app/handlers.h"

#if __has_include("target/window_lookup.h")
#include "target/window_lookup.h"
#define ZT_HAVE_LOOKUP 1
#endif
#if __has_include("hotkey/hotkey_registry.h") && __has_include("app/hotkey_actions.h")
#include "app/hotkey_actions.h"
#include "hotkey/hotkey_registry.h"
#define ZT_HAVE_HOTKEYS 1
#endif
#if __has_include("skin/skin_attach.h")
#include "skin/skin_attach.h"
#define ZT_HAVE_SKIN 1
#endif

namespace zt::app {

constexpr const char* kTargetProcess = "HD-Frontend.exe";
constexpr int kStartKey = 120;  // F9
constexpr int kPauseKey = 121;  // F10
constexpr int kBuiltInSkin = 15;

void OnMainWindowCreated() {
#ifdef ZT_HAVE_LOOKUP
  ClickRun().targetWindow = FindWindowByProcess(kTargetProcess);
#endif
#ifdef ZT_HAVE_HOTKEYS
  RegisterPolledHotkey(&OnStartHotkey, kStartKey);
  RegisterPolledHotkey(&OnPauseHotkey, kPauseKey);
#endif
#ifdef ZT_HAVE_SKIN
  AttachBuiltInSkin(kBuiltInSkin);
#endif
  (void)kTargetProcess, (void)kStartKey, (void)kPauseKey, (void)kBuiltInSkin;
}

}  // namespace zt::app
