// The click run's states, driven through its handlers on the program's real main window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/click_run.h"
#include "app/creation_wiring.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/timer_control.h"
#include "runtime/api.h"
#include "skin/skin_attach.h"
#include "tests/support/win_test.h"

using namespace zt;
using namespace zt::app;

namespace {

struct Post {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Post> g_posts;

BOOL WINAPI RecordPost(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  g_posts.push_back({w, m, wp, lp});
  return TRUE;
}
int WINAPI NoSkin(const void*, int, const char*, int, int, int) { return 0; }

HWND Target() { return reinterpret_cast<HWND>(0x1234); }
HWND Timer1() { return ControlHandle(ControlId::Timer1); }
HWND Timer2() { return ControlHandle(ControlId::Timer2); }
std::string Label2() { return test::WindowText(ControlHandle(ControlId::Label2)); }
void Type(const char* text) { SetWindowTextA(ControlHandle(ControlId::EditBox1), text); }

// The completion box: what was shown, and the timers as they were when it came. Answered at
// once, as its one button would be.
struct Box {
  HWND owner;
  std::wstring text, caption;
  UINT type;
  std::int32_t clicks, seconds;  // the timers' periods while it shows
};
std::vector<Box> g_boxes;
int WINAPI RecordBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  g_boxes.push_back({owner, text, caption, type, TimerPeriod(Timer1()), TimerPeriod(Timer2())});
  return IDOK;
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
    ASSERT_TRUE(LoadWiredMainWindow());
  }
  static void TearDownTestSuite() {
    DestroyWindow(MainWindowHandle());
    ReleaseProcessState();
  }
  void SetUp() override {
    // Back to idle, as after start-up.
    SetTimerPeriod(Timer1(), 0);
    SetTimerPeriod(Timer2(), 0);
    ClickRun().elapsedSeconds = 0;
    ClickRun().targetWindow = Target();
    Type("");
    g_posts.clear();
    g_boxes.clear();
  }
  ScopedOverride<decltype(&::PostMessageA)> record_{api::PostMessageA, &RecordPost};
  ScopedOverride<decltype(&::MessageBoxW)> box_{api::MessageBoxW, &RecordBox};
};

}  // namespace

TEST_F(ClickRunTest, ButtonStartsBothTimersAndFirstTicksShowZero) {
  OnSetButtonClicked();
  EXPECT_EQ(TimerPeriod(Timer2()), 1000);
  EXPECT_EQ(TimerPeriod(Timer1()), 456);
  OnClickTick();
  OnClickTick();
  EXPECT_EQ(Label2(), "已经运行：0秒");
  ASSERT_EQ(g_posts.size(), 6u);
  const UINT messages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
  const WPARAM wparams[] = {2, 1, 0};
  for (size_t i = 0; i < g_posts.size(); ++i) {
    EXPECT_EQ(g_posts[i].window, Target());
    EXPECT_EQ(g_posts[i].message, messages[i % 3]);
    EXPECT_EQ(g_posts[i].wParam, wparams[i % 3]);
    EXPECT_EQ(g_posts[i].lParam, 32178876);
  }
}

// The window runs what the wiring handed it: 按钮1's click and each timer's own tick.
TEST_F(ClickRunTest, TheWindowRunsTheWiredHandlers) {
  HWND button = ControlHandle(ControlId::Button1);
  SendMessageA(MainWindowHandle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(TimerPeriod(Timer1()), 456);
  EXPECT_EQ(TimerPeriod(Timer2()), 1000);
  SendMessageA(Timer2(), WM_TIMER, kTimerControlId, 0);
  EXPECT_EQ(ClickRun().elapsedSeconds, 1);
  EXPECT_TRUE(g_posts.empty());
  SendMessageA(Timer1(), WM_TIMER, kTimerControlId, 0);
  EXPECT_EQ(Label2(), "已经运行：1秒");
  EXPECT_EQ(g_posts.size(), 3u);
}

TEST_F(ClickRunTest, StopsAtTheTypedCountAndKeepsIt) {
  Type("3");
  OnSetButtonClicked();
  for (int i = 1; i <= 2; ++i) {
    OnSecondsTick();
    OnClickTick();
  }
  EXPECT_EQ(Label2(), "已经运行：2秒");
  EXPECT_TRUE(g_boxes.empty());
  OnSecondsTick();  // the third: both timers stop, then the box comes
  const Box& box = TheOneBox();
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.text, L"完成");
  EXPECT_EQ(box.caption, L"提示");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_TASKMODAL));
  EXPECT_EQ(box.clicks, 0);
  EXPECT_EQ(box.seconds, 0);
  EXPECT_EQ(ClickRun().elapsedSeconds, 3);
  EXPECT_EQ(TimerPeriod(Timer1()), 0);
  EXPECT_EQ(TimerPeriod(Timer2()), 0);
  EXPECT_EQ(Label2(), "已经运行：2秒");  // only click ticks refresh it
}

TEST_F(ClickRunTest, RaisingTheTargetGoesOnLoweringItNeverStops) {
  Type("2");
  OnSetButtonClicked();
  OnSecondsTick();
  Type("4");  // raised above the count: the run reaches the new value
  OnSecondsTick();
  OnSecondsTick();
  EXPECT_EQ(TimerPeriod(Timer2()), 1000);
  EXPECT_TRUE(g_boxes.empty());
  OnSecondsTick();
  TheOneBox();
  EXPECT_EQ(ClickRun().elapsedSeconds, 4);

  Type("10");
  OnSetButtonClicked();
  for (int i = 0; i < 3; ++i) OnSecondsTick();
  for (const char* lowered : {"3", "2"}) {  // to the count reached, or below it
    SCOPED_TRACE(lowered);
    Type(lowered);
    for (int i = 0; i < 3; ++i) OnSecondsTick();
    EXPECT_EQ(TimerPeriod(Timer2()), 1000);
    EXPECT_EQ(TimerPeriod(Timer1()), 456);
  }
  EXPECT_EQ(ClickRun().elapsedSeconds, 9);
}

TEST_F(ClickRunTest, ButtonDuringARunResetsTheCountOnly) {
  Type("100");
  OnSetButtonClicked();
  OnSecondsTick();
  OnSecondsTick();
  SendMessageA(MainWindowHandle(), kSetClickPeriodMessage, 453, 0);  // F9 during the run
  EXPECT_EQ(TimerPeriod(Timer1()), 453);
  OnSetButtonClicked();
  EXPECT_EQ(ClickRun().elapsedSeconds, 0);
  EXPECT_EQ(TimerPeriod(Timer1()), 456);  // back to the button's period
  EXPECT_EQ(TimerPeriod(Timer2()), 1000);
  EXPECT_TRUE(TimerRunning(Timer2()));
}

TEST_F(ClickRunTest, TargetsThatNeverEqualTheCountRunOn) {
  for (const char* text : {"", "abc", "0", "-3", "1"}) {
    SCOPED_TRACE(text);
    SetUp();
    Type(text);
    OnSetButtonClicked();
    if (std::string(text) == "1") {  // the one that does stop, for contrast
      OnSecondsTick();
      TheOneBox();
      EXPECT_EQ(TimerPeriod(Timer2()), 0);
      continue;
    }
    OnSecondsTick();
    OnSecondsTick();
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
      OnSetButtonClicked();
    } else {
      SendMessageA(MainWindowHandle(), kSetClickPeriodMessage, s.period, 0);
    }
    EXPECT_EQ(TimerPeriod(Timer1()), s.clicks);
    EXPECT_EQ(TimerPeriod(Timer2()), s.seconds);
  }
}

TEST_F(ClickRunTest, NoTargetPostsNothingButTheLabelGoesOn) {
  ClickRun().targetWindow = NoMatchingWindow();
  OnSetButtonClicked();
  OnSecondsTick();
  OnClickTick();
  EXPECT_TRUE(g_posts.empty());
  EXPECT_EQ(Label2(), "已经运行：1秒");
}

TEST_F(ClickRunTest, CountWrapsAndShowsNegativeValues) {
  ClickRun().elapsedSeconds = 2147483647;
  Type("5");
  OnSecondsTick();
  EXPECT_EQ(ClickRun().elapsedSeconds, -2147483647 - 1);
  OnClickTick();
  EXPECT_EQ(Label2(), "已经运行：-2147483648秒");
}

// Checked here, in the program's own process: Wine answers another process's WM_GETFONT with 0.
TEST_F(ClickRunTest, ControlsUseTheGuiFontAndTheArrowAndTheWindowHasItsIcons) {
  // The window's base font, the stock GUI font where that spells every text and a face that
  // does elsewhere, at the GUI font's size; every control shows it (at this scale, as it is).
  const HFONT base = MainWindowBaseFont();
  ASSERT_TRUE(base);
  LOGFONTW want{}, got{};
  ASSERT_TRUE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof want, &want));
  ASSERT_TRUE(GetObjectW(base, sizeof got, &got));
  EXPECT_EQ(got.lfHeight, want.lfHeight);
  EXPECT_EQ(got.lfWeight, want.lfWeight);
  for (const ControlSpec& spec : kLayout) {
    if (spec.kind == ControlKind::Timer) continue;
    EXPECT_EQ(SendMessageA(ControlHandle(spec.id), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(base)) << spec.name;
  }
  // The arrow over every control, the edit box included (its class would show the I-beam).
  HWND edit = ControlHandle(ControlId::EditBox1);
  SetCursor(LoadCursor(nullptr, IDC_IBEAM));
  SendMessageA(edit, WM_SETCURSOR, reinterpret_cast<WPARAM>(edit), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
  HICON big = reinterpret_cast<HICON>(SendMessageA(MainWindowHandle(), WM_GETICON, ICON_BIG, 0));
  HICON small = reinterpret_cast<HICON>(SendMessageA(MainWindowHandle(), WM_GETICON, ICON_SMALL, 0));
  EXPECT_NE(big, nullptr);
  EXPECT_NE(small, nullptr);
  EXPECT_NE(big, small);
}

// A window of its own, whichever cases ran before.
class MainWindowState : public testing::Test {
 protected:
  void SetUp() override {
    InitProcessState();
    ScopedOverride noSkin(api::SkinH_AttachRes, &NoSkin);
    ASSERT_TRUE(LoadWiredMainWindow());
  }
  void TearDown() override {
    if (MainWindowHandle()) DestroyWindow(MainWindowHandle());
    ReleaseProcessState();
  }
};

// The run's count, the controls, the font and the icons belong to the one window: gone with
// it, and a new window starts afresh.
TEST_F(MainWindowState, GoesWithTheWindowAndANewWindowStartsAfresh) {
  HWND first = MainWindowHandle();
  ASSERT_TRUE(first);
  ClickRun().elapsedSeconds = 7;
  const HFONT font = MainWindowBaseFont();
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
  EXPECT_EQ(ControlHandle(ControlId::Label2), nullptr);
  EXPECT_EQ(MainWindowClickRun(), nullptr);
  EXPECT_FALSE(GetIconInfo(icon, &info)) << "the icons are destroyed with the window";
  if (stock) {
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << "the stock font is nobody's to delete";
  } else {
    EXPECT_EQ(GetObjectType(font), 0u) << "a font of the window's own is freed with it";
  }

  ScopedOverride noSkin(api::SkinH_AttachRes, &NoSkin);
  ASSERT_TRUE(LoadWiredMainWindow());
  EXPECT_NE(MainWindowHandle(), first);
  EXPECT_EQ(ClickRun().elapsedSeconds, 0);
  EXPECT_EQ(ClickRun().targetWindow, FindWindowByProcess("HD-Frontend.exe"));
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
  EXPECT_EQ(GetFocus(), ControlHandle(ControlId::EditBox1));
  HWND button = ControlHandle(ControlId::Button1);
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
  const HWND button = ControlHandle(ControlId::Button1), edit = ControlHandle(ControlId::EditBox1),
             label = ControlHandle(ControlId::Label2);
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
    const MSG tab{r.from, WM_KEYDOWN, VK_TAB, 0};
    const bool taken = PreTranslateMainWindowKey(tab);
    BYTE none[256] = {};
    SetKeyboardState(none);
    EXPECT_EQ(taken, r.to != nullptr);
    if (r.to) EXPECT_EQ(GetFocus(), r.to);
  }
  DestroyWindow(foreign);
}
