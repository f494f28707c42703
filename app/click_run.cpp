#include "app/click_run.h"

#include "app/edit_box.h"
#include "app/label.h"
#include "app/main_window.h"
#include "app/text_to_int.h"
#include "app/timer_control.h"
#include "input/background_click.h"
#include "base/wide_text.h"

namespace zt::app {

ClickRunState& ClickRun() {
  static ClickRunState state;
  return state;
}

std::string ElapsedLabelText(std::int32_t seconds) {
  return "已经运行：" + std::to_string(seconds) + "秒";
}

void OnSetButtonClicked() {
  SetTimerPeriod(ControlHandle(ControlId::Timer2), kSecondsPeriod);
  SetTimerPeriod(ControlHandle(ControlId::Timer1), kButtonClickPeriod);
  ClickRun().elapsedSeconds = 0;
}

void OnClickTick() {
  SetLabelCaption(ControlHandle(ControlId::Label2), ElapsedLabelText(ClickRun().elapsedSeconds));
  // With no target found at start-up there is nothing to click. The handle -1 is not merely
  // invalid: it is HWND_TOPMOST, which PostMessage takes as a broadcast, so the click would land
  // in every top-level window of the desktop. Nothing is posted and the run goes on.
  HWND target = ClickRun().targetWindow;
  if (target == reinterpret_cast<HWND>(-1)) return;
  PostBackgroundClick(target, kClickX, kClickY, 1, 1);
}

void OnSecondsTick() {
  ClickRunState& run = ClickRun();
  run.elapsedSeconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(run.elapsedSeconds) + 1u);
  std::int32_t target = TextToInt(EditBoxText(ControlHandle(ControlId::EditBox1)));
  if (run.elapsedSeconds != target) return;
  SetTimerPeriod(ControlHandle(ControlId::Timer2), 0);
  SetTimerPeriod(ControlHandle(ControlId::Timer1), 0);
  MessageBoxW(nullptr, Cp936ToWide("完成").c_str(), Cp936ToWide("提示").c_str(), MB_OK | MB_TASKMODAL);
}

}  // namespace zt::app
