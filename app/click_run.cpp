#include "app/click_run.h"

#include "app/cp936_window_text.h"
#include "app/label.h"
#include "app/main_window.h"
#include "app/text_to_int.h"
#include "app/timer_control.h"
#include "base/wide_text.h"
#include "input/background_click.h"
#include "runtime/api.h"

namespace zt::app {
namespace {

// One window's click run: its handlers reach that window's controls and state, and no other.
class ClickRunOf {
 public:
  explicit ClickRunOf(MainWindow& window) : window_(window) {}
  void OnSetButtonClicked();
  void OnClickTick();
  void OnSecondsTick();

 private:
  HWND ControlHandle(ControlId id) const { return window_.Control(id); }
  ClickRunState& ClickRun() const { return window_.ClickRun(); }

  MainWindow& window_;
};

}  // namespace

std::string ElapsedLabelText(std::int32_t seconds) {
  return "已经运行：" + std::to_string(seconds) + "秒";
}

void ClickRunOf::OnSetButtonClicked() {
  SetTimerPeriod(ControlHandle(ControlId::Timer2), kSecondsPeriod);
  SetTimerPeriod(ControlHandle(ControlId::Timer1), kButtonClickPeriod);
  ClickRun().elapsedSeconds = 0;
}

void ClickRunOf::OnClickTick() {
  SetLabelCaption(ControlHandle(ControlId::Label2), ElapsedLabelText(ClickRun().elapsedSeconds));
  // With no target found at start-up there is nothing to click (a post to that handle would be
  // a broadcast); nothing is posted and the run goes on.
  HWND target = ClickRun().targetWindow;
  if (target == NoMatchingWindow()) return;
  PostBackgroundClick(target, kClickX, kClickY, 1, 1);
}

void ClickRunOf::OnSecondsTick() {
  ClickRunState& run = ClickRun();
  run.elapsedSeconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(run.elapsedSeconds) + 1u);
  std::int32_t target = TextToInt(WindowTextCp936(ControlHandle(ControlId::EditBox1)));
  if (run.elapsedSeconds != target) return;
  SetTimerPeriod(ControlHandle(ControlId::Timer2), 0);
  SetTimerPeriod(ControlHandle(ControlId::Timer1), 0);
  // One box at a time: a run finished inside the box's own loop shows none.
  if (run.boxShown) return;
  run.boxShown = true;
  const HWND main = window_.Handle();
  api::MessageBoxW(nullptr, Cp936ToWide("完成").c_str(), Cp936ToWide("提示").c_str(), MB_OK | MB_TASKMODAL);
  // The window may have been closed in the box's loop, and its state, this run's, freed with it.
  if (MainWindowOf(main) != &window_) return;
  run.boxShown = false;
  // A box of no owner leaves no window active when it goes. Answered in the foreground (no
  // other program's window has come to the front), it gives the keyboard back to the window,
  // whose activation puts the focus where it was, as after any dialog.
  const HWND front = GetForegroundWindow();
  if (!front || GetWindowThreadProcessId(front, nullptr) == GetCurrentThreadId()) SetForegroundWindow(main);
}

void OnSetButtonClicked(MainWindow& window) { ClickRunOf(window).OnSetButtonClicked(); }
void OnClickTick(MainWindow& window) { ClickRunOf(window).OnClickTick(); }
void OnSecondsTick(MainWindow& window) { ClickRunOf(window).OnSecondsTick(); }

}  // namespace zt::app
