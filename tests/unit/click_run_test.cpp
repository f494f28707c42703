// The click run's states, driven through its handlers on the program's real main window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/click_run.h"
#include "app/creation_wiring.h"
#include "app/hotkey_actions.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/timer_control.h"
#include "runtime/api.h"
#include "skin/skin_attach.h"
#include "tests/support/call_sequence.h"
#include "tests/support/keys.h"
#include "tests/support/win_test.h"
#include "tests/unit/own_window.h"

using namespace zt;
using namespace zt::app;

namespace {

using test::At;
using test::Call;
using test::Message;

int WINAPI NoSkin(const void*, int, const char*, int, int, int) { return 0; }

HWND Target() { return reinterpret_cast<HWND>(0x1234); }
// One click at the program's click point, as the run posts it.
std::vector<Call> Clicks(int n) {
  std::vector<Call> out;
  for (int i = 0; i < n; ++i) {
    out.push_back({"PostMessageA", {Target(), Message(WM_MOUSEMOVE), 2, At(700, 491)}});
    out.push_back({"PostMessageA", {Target(), Message(WM_LBUTTONDOWN), 1, At(700, 491)}});
    out.push_back({"PostMessageA", {Target(), Message(WM_LBUTTONUP), 0, At(700, 491)}});
  }
  return out;
}

// The suite's window, which the handlers are handed as the window hands them its events.
HWND g_window = nullptr;
MainWindow& Window() { return *MainWindowOf(g_window); }
ClickRunState& RunState() { return Window().ClickRun(); }
HWND Timer1() { return Window().Control(ControlId::Timer1); }
HWND Timer2() { return Window().Control(ControlId::Timer2); }
std::string Label2() { return test::WindowText(Window().Control(ControlId::Label2)); }
void Type(const char* text) { SetWindowTextA(Window().Control(ControlId::EditBox1), text); }

// The completion box: what was shown, and the timers as they were when it came. Answered at
// once, as its one button would be.
struct Box {
  HWND owner;
  std::wstring text, caption;
  UINT type;
  std::int32_t clicks, seconds;  // the timers' periods while it shows
};
std::vector<Box> g_boxes;
void (*g_whileBoxShows)() = nullptr;  // what happens in the box's loop, if anything
int WINAPI RecordBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  g_boxes.push_back({owner, text, caption, type, TimerPeriod(Timer1()), TimerPeriod(Timer2())});
  if (g_whileBoxShows) g_whileBoxShows();
  return IDOK;
}

// F9 (453) or F10 (0) as the hotkey's thread hands it over, taken at once: a sent wake takes
// what the action stored before the posted one comes.
void Hotkey(std::int32_t period) {
  (period ? OnStartHotkey : OnPauseHotkey)(nullptr);
  SendMessageA(MainWindowHandle(), kSetClickPeriodMessage, 0, 0);
}
const Box& TheOneBox() {
  EXPECT_EQ(g_boxes.size(), 1u);
  static const Box none{};
  return g_boxes.empty() ? none : g_boxes.front();
}

class ClickRunTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitProcessState();
    ScopedOverride noSkin(api::SkinH_AttachRes, &NoSkin);
    g_window = LoadWiredMainWindow();
    ASSERT_TRUE(g_window);
  }
  static void TearDownTestSuite() {
    DestroyWindow(g_window);
    ReleaseProcessState();
  }
  void SetUp() override {
    // Back to idle, as after start-up.
    SetTimerPeriod(Timer1(), 0);
    SetTimerPeriod(Timer2(), 0);
    RunState().elapsedSeconds = 0;
    RunState().targetWindow = Target();
    Type("");
    posts_.Clear();
    g_boxes.clear();
    g_whileBoxShows = nullptr;
  }
  ClickRunTest() { posts_.Answer<api::PostMessageA>(TRUE); }
  test::CallSequence posts_;  // what the run posts, answered as posted
  ScopedOverride<decltype(&::MessageBoxW)> box_{api::MessageBoxW, &RecordBox};
};

}  // namespace

TEST_F(ClickRunTest, ButtonStartsBothTimersAndFirstTicksShowZero) {
  OnSetButtonClicked(Window());
  EXPECT_EQ(TimerPeriod(Timer2()), 1000);
  EXPECT_EQ(TimerPeriod(Timer1()), 456);
  OnClickTick(Window());
  OnClickTick(Window());
  EXPECT_EQ(Label2(), "已经运行：0秒");
  EXPECT_TRUE(posts_.Are(Clicks(2)));
}

// The window runs what the wiring handed it: 按钮1's click, while the window is enabled (no
// user clicks into a disabled one), and each timer's own ticks, once their periods have passed
// (a tick sent before is anyone's).
TEST_F(ClickRunTest, TheWindowRunsTheWiredHandlers) {
  HWND button = Window().Control(ControlId::Button1);
  auto click = [&] {
    SendMessageA(g_window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  };
  EnableWindow(g_window, FALSE);
  click();
  EnableWindow(g_window, TRUE);
  EXPECT_EQ(TimerPeriod(Timer1()), 0) << "a click into the disabled window started the run";
  click();
  EXPECT_EQ(TimerPeriod(Timer1()), 456);
  EXPECT_EQ(TimerPeriod(Timer2()), 1000);
  SendMessageA(Timer2(), WM_TIMER, kTimerControlId, 0);
  SendMessageA(Timer1(), WM_TIMER, kTimerControlId, 0);
  EXPECT_EQ(RunState().elapsedSeconds, 0) << "a tick before its time";
  EXPECT_TRUE(posts_.Are({}));
  ASSERT_TRUE(test::WaitUntil([&] { return posts_.calls().size() >= 3; }, 5000)) << "the click timer did not tick";
  EXPECT_EQ(Label2(), "已经运行：0秒");
  ASSERT_TRUE(test::WaitUntil([] { return RunState().elapsedSeconds == 1; }, 5000)) << "the seconds did not tick";
}

TEST_F(ClickRunTest, StopsAtTheTypedCountAndKeepsIt) {
  Type("3");
  OnSetButtonClicked(Window());
  for (int i = 1; i <= 2; ++i) {
    OnSecondsTick(Window());
    OnClickTick(Window());
  }
  EXPECT_EQ(Label2(), "已经运行：2秒");
  EXPECT_TRUE(g_boxes.empty());
  OnSecondsTick(Window());  // the third: both timers stop, then the box comes
  const Box& box = TheOneBox();
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.text, L"完成");
  EXPECT_EQ(box.caption, L"提示");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_TASKMODAL));
  EXPECT_EQ(box.clicks, 0);
  EXPECT_EQ(box.seconds, 0);
  EXPECT_EQ(RunState().elapsedSeconds, 3);
  EXPECT_EQ(TimerPeriod(Timer1()), 0);
  EXPECT_EQ(TimerPeriod(Timer2()), 0);
  EXPECT_EQ(Label2(), "已经运行：2秒");  // only click ticks refresh it
}

TEST_F(ClickRunTest, RaisingTheTargetGoesOnLoweringItNeverStops) {
  Type("2");
  OnSetButtonClicked(Window());
  OnSecondsTick(Window());
  Type("4");  // raised above the count: the run reaches the new value
  OnSecondsTick(Window());
  OnSecondsTick(Window());
  EXPECT_EQ(TimerPeriod(Timer2()), 1000);
  EXPECT_TRUE(g_boxes.empty());
  OnSecondsTick(Window());
  TheOneBox();
  EXPECT_EQ(RunState().elapsedSeconds, 4);

  Type("10");
  OnSetButtonClicked(Window());
  for (int i = 0; i < 3; ++i) OnSecondsTick(Window());
  for (const char* lowered : {"3", "2"}) {  // to the count reached, or below it
    SCOPED_TRACE(lowered);
    Type(lowered);
    for (int i = 0; i < 3; ++i) OnSecondsTick(Window());
    EXPECT_EQ(TimerPeriod(Timer2()), 1000);
    EXPECT_EQ(TimerPeriod(Timer1()), 456);
  }
  EXPECT_EQ(RunState().elapsedSeconds, 9);
}

TEST_F(ClickRunTest, ButtonDuringARunResetsTheCountOnly) {
  Type("100");
  OnSetButtonClicked(Window());
  OnSecondsTick(Window());
  OnSecondsTick(Window());
  Hotkey(453);  // F9 during the run
  EXPECT_EQ(TimerPeriod(Timer1()), 453);
  OnSetButtonClicked(Window());
  EXPECT_EQ(RunState().elapsedSeconds, 0);
  EXPECT_EQ(TimerPeriod(Timer1()), 456);  // back to the button's period
  EXPECT_EQ(TimerPeriod(Timer2()), 1000);
  EXPECT_TRUE(TimerRunning(Timer2()));
}

TEST_F(ClickRunTest, TargetsThatNeverEqualTheCountRunOn) {
  for (const char* text : {"", "abc", "0", "-3", "1"}) {
    SCOPED_TRACE(text);
    SetUp();
    Type(text);
    OnSetButtonClicked(Window());
    if (std::string(text) == "1") {  // the one that does stop, for contrast
      OnSecondsTick(Window());
      TheOneBox();
      EXPECT_EQ(TimerPeriod(Timer2()), 0);
      continue;
    }
    OnSecondsTick(Window());
    OnSecondsTick(Window());
    EXPECT_EQ(TimerPeriod(Timer2()), 1000);
    EXPECT_TRUE(g_boxes.empty());
  }
}

TEST_F(ClickRunTest, HotkeyPeriodsMoveBetweenTheStates) {
  struct Step {
    const char* what;
    int period;  // -1: the button
    std::int32_t clicks, seconds;
  } steps[] = {
      {"F9 when idle: clicking only", 453, 453, 0}, {"F10: idle", 0, 0, 0},
      {"button: running", -1, 456, 1000},          {"F10: paused", 0, 0, 1000},
      {"F9 when paused: running", 453, 453, 1000}, {"F9 again changes nothing", 453, 453, 1000},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.period < 0) {
      OnSetButtonClicked(Window());
    } else {
      Hotkey(s.period);
    }
    EXPECT_EQ(TimerPeriod(Timer1()), s.clicks);
    EXPECT_EQ(TimerPeriod(Timer2()), s.seconds);
  }
}

// A run that finishes in the box's own loop (started there anew by whatever way) stops its
// timers and opens no second box; once the box has gone, the next run's end shows one again.
TEST_F(ClickRunTest, ARunFinishedWhileTheBoxShowsOpensNoOtherBox) {
  g_whileBoxShows = [] {
    g_whileBoxShows = nullptr;  // once: without the guard the box would come back for ever
    OnSetButtonClicked(Window());
    OnSecondsTick(Window());
  };
  Type("1");
  OnSetButtonClicked(Window());
  OnSecondsTick(Window());
  EXPECT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(TimerPeriod(Timer1()), 0);
  EXPECT_EQ(TimerPeriod(Timer2()), 0);
  OnSetButtonClicked(Window());
  OnSecondsTick(Window());
  EXPECT_EQ(g_boxes.size(), 2u);
}

TEST_F(ClickRunTest, NoTargetPostsNothingButTheLabelGoesOn) {
  RunState().targetWindow = NoMatchingWindow();
  OnSetButtonClicked(Window());
  OnSecondsTick(Window());
  OnClickTick(Window());
  EXPECT_TRUE(posts_.Are({}));
  EXPECT_EQ(Label2(), "已经运行：1秒");
}

TEST_F(ClickRunTest, CountWrapsAndShowsNegativeValues) {
  RunState().elapsedSeconds = 2147483647;
  Type("5");
  OnSecondsTick(Window());
  EXPECT_EQ(RunState().elapsedSeconds, -2147483647 - 1);
  OnClickTick(Window());
  EXPECT_EQ(Label2(), "已经运行：-2147483648秒");
}

// Checked here, in the program's own process: Wine answers another process's WM_GETFONT with 0.
TEST_F(ClickRunTest, ControlsUseTheGuiFontAndTheArrowAndTheWindowHasItsIcons) {
  // The window's base font, the stock GUI font where that spells every text and a face that
  // does elsewhere, at the GUI font's size; every control shows it (at this scale, as it is).
  const HFONT base = Window().BaseFont();
  ASSERT_TRUE(base);
  LOGFONTW want{}, got{};
  ASSERT_TRUE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof want, &want));
  ASSERT_TRUE(GetObjectW(base, sizeof got, &got));
  EXPECT_EQ(got.lfHeight, want.lfHeight);
  EXPECT_EQ(got.lfWeight, want.lfWeight);
  for (const ControlSpec& spec : kLayout) {
    if (spec.kind == ControlKind::Timer) continue;
    EXPECT_EQ(SendMessageA(Window().Control(spec.id), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(base)) << spec.name;
  }
  // The arrow over every control, the edit box included (its class would show the I-beam).
  HWND edit = Window().Control(ControlId::EditBox1);
  SetCursor(LoadCursor(nullptr, IDC_IBEAM));
  SendMessageA(edit, WM_SETCURSOR, reinterpret_cast<WPARAM>(edit), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
  HICON big = reinterpret_cast<HICON>(SendMessageA(g_window, WM_GETICON, ICON_BIG, 0));
  HICON small = reinterpret_cast<HICON>(SendMessageA(g_window, WM_GETICON, ICON_SMALL, 0));
  EXPECT_NE(big, nullptr);
  EXPECT_NE(small, nullptr);
  EXPECT_NE(big, small);
}

namespace {
BOOL WINAPI ThisProcessAsTheTarget(HANDLE, PROCESSENTRY32* entry) {
  entry->th32ProcessID = GetCurrentProcessId();
  lstrcpyA(entry->szExeFile, "HD-Frontend.exe");
  return TRUE;
}
BOOL WINAPI NoMoreProcesses(HANDLE, PROCESSENTRY32*) { return FALSE; }
}  // namespace

// A window of its own, whichever cases ran before.
class MainWindowState : public testing::Test {
 protected:
  void SetUp() override {
    InitProcessState();
    ScopedOverride noSkin(api::SkinH_AttachRes, &NoSkin);
    window_ = LoadWiredMainWindow();
    ASSERT_TRUE(window_);
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    ReleaseProcessState();
  }
  HWND window_ = nullptr;
};

// The run's count, the controls, the font and the icons belong to the one window: gone with
// it, and a new window starts afresh.
TEST_F(MainWindowState, GoesWithTheWindowAndANewWindowStartsAfresh) {
  HWND first = window_;
  ASSERT_EQ(MainWindowHandle(), first) << "the hotkeys' hand-over goes to it";
  MainWindowOf(first)->ClickRun().elapsedSeconds = 7;
  const HFONT font = MainWindowOf(first)->BaseFont();
  ASSERT_TRUE(font);
  const bool stock = font == GetStockObject(DEFAULT_GUI_FONT);
  HICON icon = reinterpret_cast<HICON>(SendMessageA(first, WM_GETICON, ICON_SMALL, 0));
  ASSERT_TRUE(icon);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  DestroyWindow(first);
  EXPECT_EQ(MainWindowHandle(), nullptr);
  EXPECT_EQ(MainWindowOf(first), nullptr);
  EXPECT_FALSE(GetIconInfo(icon, &info)) << "the icons are destroyed with the window";
  if (stock) {
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << "the stock font is nobody's to delete";
  } else {
    EXPECT_EQ(GetObjectType(font), 0u) << "a font of the window's own is freed with it";
  }

  // The new window looks its target up again: a window of this process, which the process
  // list names as the target's.
  test::OwnWindow target("ZtClickRunTarget", "target", WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(target.get());
  ScopedOverride<decltype(&::Process32First)> listed(api::Process32First, &ThisProcessAsTheTarget);
  ScopedOverride<decltype(&::Process32Next)> alone(api::Process32Next, &NoMoreProcesses);
  ScopedOverride noSkin(api::SkinH_AttachRes, &NoSkin);
  window_ = LoadWiredMainWindow();
  ASSERT_TRUE(window_);
  EXPECT_NE(window_, first);
  EXPECT_EQ(MainWindowHandle(), window_);
  EXPECT_EQ(MainWindowOf(window_)->ClickRun().elapsedSeconds, 0);
  EXPECT_EQ(MainWindowOf(window_)->ClickRun().targetWindow, target.get());
}

// Each window's events and keys work on that window: with a second one made after it, the
// first window's click, tick and keys are still its own.
TEST_F(MainWindowState, EventsAndKeysGoToTheirOwnWindow) {
  ScopedOverride noSkin(api::SkinH_AttachRes, &NoSkin);
  HWND second = LoadWiredMainWindow();
  ASSERT_TRUE(second);
  MainWindow& first = *MainWindowOf(window_);
  MainWindow& other = *MainWindowOf(second);
  HWND button = first.Control(ControlId::Button1);
  SendMessageA(window_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(TimerPeriod(first.Control(ControlId::Timer1)), 456);
  // The seconds timer's own first tick (a tick sent before its time is anyone's).
  ASSERT_TRUE(test::WaitUntil([&] { return first.ClickRun().elapsedSeconds == 1; }, 5000));
  EXPECT_EQ(TimerPeriod(other.Control(ControlId::Timer1)), 0);
  EXPECT_EQ(other.ClickRun().elapsedSeconds, 0);

  // Keys on their way to the first window's controls: Tab moves to its own button, Esc closes
  // it alone.
  auto key = [](HWND to, WPARAM vk) {
    MSG m{};
    m.hwnd = to;
    m.message = WM_KEYDOWN;
    m.wParam = vk;
    return PreTranslateMainWindowKey(m);
  };
  EXPECT_TRUE(key(first.Control(ControlId::EditBox1), VK_TAB));
  EXPECT_EQ(GetFocus(), button);
  EXPECT_TRUE(key(button, VK_ESCAPE));
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(IsWindow(second));
  EXPECT_FALSE(key(second, 'A')) << "other keys go on to the window";
  DestroyWindow(second);
}


// The activations a window is told of (WM_ACTIVATE's wParam), as it gets them.
HWND g_watched = nullptr;
std::vector<WPARAM> g_activations;
LRESULT CALLBACK RecordActivation(int code, WPARAM wp, LPARAM lp) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && m->hwnd == g_watched && m->message == WM_ACTIVATE) g_activations.push_back(m->wParam);
  return CallNextHookEx(nullptr, code, wp, lp);
}

// Activated while minimised, the window puts the focus on no control (none can take it then);
// restored, the control that had it gets it back.
TEST_F(MainWindowState, ActivatedMinimisedItGivesTheFocusBackWhenRestored) {
  HWND front = CreateWindowExW(0, L"STATIC", L"in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(test::BringToFront(window_));
  HWND button = MainWindowOf(window_)->Control(ControlId::Button1);
  SetFocus(button);
  ShowWindow(window_, SW_MINIMIZE);
  ASSERT_TRUE(test::BringToFront(front));

  g_watched = window_;
  g_activations.clear();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &RecordActivation, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(test::BringToFront(window_));
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(IsIconic(window_));
  EXPECT_EQ(g_activations, std::vector<WPARAM>{MAKEWPARAM(WA_ACTIVE, TRUE)}) << "activated as a minimised window";
  HWND focus = GetFocus();
  EXPECT_FALSE(focus && IsChild(window_, focus));
  ShowWindow(window_, SW_RESTORE);
  EXPECT_EQ(GetFocus(), button);
  DestroyWindow(front);
}

// Activated, the window gives the keyboard focus back to the control that had it when the
// window was left, and to the edit box the first time.
TEST_F(MainWindowState, ActivationGivesTheFocusBackToTheControlThatHadIt) {
  HWND main = MainWindowHandle();
  ShowWindow(main, SW_SHOW);
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(other);
  SetActiveWindow(other);
  SetActiveWindow(main);
  EXPECT_EQ(GetFocus(), MainWindowOf(main)->Control(ControlId::EditBox1));
  HWND button = MainWindowOf(main)->Control(ControlId::Button1);
  SetFocus(button);
  ASSERT_EQ(GetFocus(), button);
  SetActiveWindow(other);
  EXPECT_NE(GetFocus(), button);
  SetActiveWindow(main);
  EXPECT_EQ(GetFocus(), button);
  DestroyWindow(other);
}

// Tab moves the focus along the tab stops in layout order (按钮1, 编辑框1), round; Shift+Tab
// the other way; from a window that is no tab stop it starts at the first (the last). Tab
// with Ctrl or Alt is left to the system.
TEST_F(MainWindowState, TabMovesTheFocusAlongTheTabStops) {
  HWND main = MainWindowHandle();
  ShowWindow(main, SW_SHOW);
  SetActiveWindow(main);
  const HWND button = MainWindowOf(main)->Control(ControlId::Button1), edit = MainWindowOf(main)->Control(ControlId::EditBox1),
             label = MainWindowOf(main)->Control(ControlId::Label2);
  // A window of this thread that is not the program's: its keys are not the program's either.
  HWND foreign = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(foreign);
  struct Row {
    HWND from;
    BYTE held;  // a modifier key down, or 0
    HWND to;    // null: the key is not the program's
    BYTE state = 0x80;  // of the modifier: down, or only toggled (0x01)
  } rows[] = {
      {edit, 0, button},          {button, 0, edit},     {label, 0, button},      {main, 0, button},
      {edit, VK_SHIFT, button},   {button, VK_SHIFT, edit}, {label, VK_SHIFT, edit}, {edit, VK_CONTROL, nullptr},
      {edit, VK_CONTROL, button, 0x01}, {edit, VK_SHIFT, button, 0x01}, {foreign, 0, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "from " << test::ClassOf(r.from) << " with key " << int(r.held));
    SetFocus(r.from == label ? main : r.from);
    BYTE keys[256] = {};
    if (r.held) keys[r.held] = r.state;
    SetKeyboardState(keys);
    MSG tab{};
    tab.hwnd = r.from;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    const bool taken = PreTranslateMainWindowKey(tab);
    BYTE none[256] = {};
    SetKeyboardState(none);
    EXPECT_EQ(taken, r.to != nullptr);
    if (r.to) {
      EXPECT_EQ(GetFocus(), r.to);
    }
  }
  DestroyWindow(foreign);
}
