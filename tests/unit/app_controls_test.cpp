// The control kinds of the main window, each on a real window of the test.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "app/cp936_window_text.h"
#include "app/edit_box.h"
#include "app/label.h"
#include "app/timer_control.h"
#include "runtime/api.h"
#include "tests/support/win_test.h"

using namespace zt::app;
using zt::test::PumpFor;
using zt::test::WaitUntil;

namespace {

class Parent {
 public:
  Parent() {
    RegisterLabelClasses(GetModuleHandleA(nullptr));
    RegisterTimerClass(GetModuleHandleA(nullptr));
    w_ = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
  }
  ~Parent() { DestroyWindow(w_); }
  HWND get() const { return w_; }

 private:
  HWND w_;
};

std::vector<DWORD> g_ticks;
void RecordTick() { g_ticks.push_back(GetTickCount()); }

// Waits for the next tick after the ones already seen; 0 when none comes in time.
DWORD NextTick(size_t seen, int timeout_ms) {
  return WaitUntil([&] { return g_ticks.size() > seen; }, timeout_ms) ? g_ticks[seen] : 0;
}

// The timer calls the control makes, passed on to the system so that its ticks are real.
struct TimerCall {
  HWND window;
  UINT_PTR id;
  UINT period;  // 0 for a kill
  bool operator==(const TimerCall&) const = default;
};
std::vector<TimerCall> g_timerCalls;
UINT_PTR WINAPI RecordSetTimer(HWND w, UINT_PTR id, UINT period, TIMERPROC proc) {
  g_timerCalls.push_back({w, id, period});
  return ::SetTimer(w, id, period, proc);
}
BOOL WINAPI RecordKillTimer(HWND w, UINT_PTR id) {
  g_timerCalls.push_back({w, id, 0});
  return ::KillTimer(w, id);
}

class TimerCalls {
 public:
  TimerCalls() { g_timerCalls.clear(); }
  std::vector<TimerCall> Take() { return std::exchange(g_timerCalls, {}); }

 private:
  zt::ScopedOverride<decltype(&::SetTimer)> set_{zt::api::SetTimer, &RecordSetTimer};
  zt::ScopedOverride<decltype(&::KillTimer)> kill_{zt::api::KillTimer, &RecordKillTimer};
};

}  // namespace

// Writing the period again keeps the running timer, and so its phase: no call at all. Another
// period restarts it from now; 0 or less stops it.
TEST(TimerControl, SamePeriodKeepsPhaseOtherPeriodRestartsZeroStops) {
  struct Case {
    const char* what;
    std::int32_t rewrite;
    std::vector<TimerCall> calls;  // for the rewrite; the timer is t, its id kTimerControlId
    std::int32_t period;
    bool running;
  } cases[] = {
      {"same period", 1000, {}, 1000, true},
      {"another period", 1001, {{nullptr, kTimerControlId, 0}, {nullptr, kTimerControlId, 1001}}, 1001, true},
      {"zero", 0, {{nullptr, kTimerControlId, 0}}, 0, false},
      {"negative", -5, {{nullptr, kTimerControlId, 0}}, 0, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parent parent;
    HWND timer = CreateTimerControl(parent.get(), 1, 0, 0, 10, 10, &RecordTick);
    TimerCalls calls;
    SetTimerPeriod(timer, 1000);
    EXPECT_EQ(calls.Take(), (std::vector<TimerCall>{{timer, kTimerControlId, 1000}}));
    EXPECT_TRUE(TimerRunning(timer));
    SetTimerPeriod(timer, c.rewrite);
    for (TimerCall& call : c.calls) call.window = timer;
    EXPECT_EQ(calls.Take(), c.calls);
    EXPECT_EQ(TimerPeriod(timer), c.period);
    EXPECT_EQ(TimerRunning(timer), c.running);
    DestroyWindow(timer);
    const std::vector<TimerCall> killed{{timer, kTimerControlId, 0}};
    EXPECT_EQ(calls.Take(), c.running ? killed : std::vector<TimerCall>()) << "a running timer is killed with its window";
  }
}

// The timer the control sets is a real one: its ticks run the handler, and stop when it stops.
TEST(TimerControl, ItsTicksRunTheHandlerUntilItStops) {
  Parent parent;
  HWND timer = CreateTimerControl(parent.get(), 1, 0, 0, 10, 10, &RecordTick);
  g_ticks.clear();
  SetTimerPeriod(timer, 50);
  ASSERT_NE(NextTick(0, 5000), 0u);
  ASSERT_NE(NextTick(1, 5000), 0u);
  SetTimerPeriod(timer, 0);
  const size_t seen = g_ticks.size();
  PumpFor(300);
  EXPECT_EQ(g_ticks.size(), seen);
}

TEST(TimerControl, NothingTicksBeforeAPeriodIsSet) {
  Parent parent;
  HWND timer = CreateTimerControl(parent.get(), 1, 0, 0, 10, 10, &RecordTick);
  g_ticks.clear();
  PumpFor(200);
  EXPECT_TRUE(g_ticks.empty());
  EXPECT_EQ(TimerPeriod(timer), 0);
  EXPECT_FALSE(IsWindowVisible(timer));
}

void PutOnClipboard(HWND owner, const char* text) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  const size_t n = strlen(text) + 1;
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, n);
  memcpy(GlobalLock(mem), text, n);
  GlobalUnlock(mem);
  SetClipboardData(CF_TEXT, mem);
  CloseClipboard();
}

// Typing goes through the real EDIT control; pasting does not meet the filter.
TEST(EditBox, TypedTextIsFilteredPastedTextIsNot) {
  Parent parent;
  PutOnClipboard(parent.get(), "abc");
  struct Case {
    std::string typed;
    std::string expected;
  } cases[] = {
      {"12a3", "123"},
      {"-5", "-5"},
      {"1-2", "1-2"},
      {"\xA3\xB1\xA3\xB5", ""},  // full-width 1 and 5, one byte at a time
      {"\xD4\xCB" "7", "7"},     // a two-byte character, then a digit
      {"+1 2.3", "123"},
      {"/0:9", "09"},            // the neighbours of the digits
      {"12\b3", "13"},           // Backspace passes
      {"7\x16", "7abc"},          // so does Ctrl+V's character, and what it pastes is not filtered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HWND edit = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
    for (unsigned char ch : c.typed) SendMessageA(edit, WM_CHAR, ch, 1);
    EXPECT_EQ(WindowTextCp936(edit), c.expected);
    DestroyWindow(edit);
  }

  // From a wide sender each character comes whole, by every way a character arrives, and
  // meets the same rule; read back as code page 936 bytes.
  struct WideCase {
    std::wstring typed;
    std::string expected;
  } wideCases[] = {
      {L"\uFF11\uFF15", ""},                   // full-width 1 and 5
      {L"\u8FD07-", "7-"},                     // a Chinese character, a digit, the minus sign
      {L"1a\uFF11\U0001F600" L"2", "12"},      // a letter, a full-width digit, an emoji between digits
  };
  for (const WideCase& c : wideCases) {
    SCOPED_TRACE(std::string(c.expected));
    HWND edit = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
    for (wchar_t ch : c.typed) SendMessageW(edit, WM_CHAR, ch, 1);
    EXPECT_EQ(WindowTextCp936(edit), c.expected) << "WM_CHAR";
    SetWindowTextW(edit, L"");
    // What an input method hands over comes as WM_IME_CHAR, posted on as WM_CHAR; the digit
    // sent last tells when all of it has been through.
    for (wchar_t ch : c.typed + L"9") SendMessageW(edit, WM_IME_CHAR, ch, 1);
    EXPECT_TRUE(WaitUntil([&] { return WindowTextCp936(edit) == c.expected + "9"; }, 5000))
        << "input method: " << WindowTextCp936(edit);
    SetWindowTextW(edit, L"");
    // WM_UNICHAR carries a whole code point, one beyond the 16-bit range too.
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      unsigned code = c.typed[i];
      if (code >= 0xD800 && code < 0xDC00 && i + 1 < c.typed.size()) {
        code = 0x10000 + ((code - 0xD800) << 10) + (c.typed[++i] - 0xDC00);
      }
      SendMessageW(edit, WM_UNICHAR, code, 1);
    }
    EXPECT_EQ(WindowTextCp936(edit), c.expected) << "WM_UNICHAR";
    // Asked whether it takes WM_UNICHAR, the box says it does, and types nothing.
    EXPECT_EQ(SendMessageW(edit, WM_UNICHAR, UNICODE_NOCHAR, 0), TRUE);
    EXPECT_EQ(WindowTextCp936(edit), c.expected);
    DestroyWindow(edit);
  }

  // Full-width digits put in whole stay full-width bytes, which the stop rule counts.
  HWND pasted = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
  SetWindowTextW(pasted, L"\uFF11\uFF15");
  EXPECT_EQ(WindowTextCp936(pasted), "\xA3\xB1\xA3\xB5");
  DestroyWindow(pasted);

  HWND edit = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(WindowTextCp936(edit), "abc");
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST(Label, CaptionReplacesTextAndRepaintsWithoutErase) {
  Parent parent;
  HWND label = CreateLabel(parent.get(), 3, 0, 0, 152, 16, "");
  ShowWindow(parent.get(), SW_SHOWNA);
  ShowWindow(label, SW_SHOWNA);
  UpdateWindow(parent.get());
  ASSERT_FALSE(GetUpdateRect(label, nullptr, FALSE));
  SetLabelCaption(label, "已经运行：5秒");
  char buf[64] = {};
  GetWindowTextA(label, buf, sizeof buf);
  EXPECT_STREQ(buf, "已经运行：5秒");
  RECT update;
  EXPECT_TRUE(GetUpdateRect(label, &update, FALSE));
  EXPECT_EQ(update.right - update.left, 152);
}

// A new font repaints a label only when the sender asks for it (the low word of lParam).
TEST(Label, NewFontRepaintsOnlyWhenAsked) {
  Parent parent;
  HWND label = CreateLabel(parent.get(), 3, 0, 0, 152, 16, "已经运行：0秒");
  ShowWindow(parent.get(), SW_SHOWNA);
  ShowWindow(label, SW_SHOWNA);
  UpdateWindow(parent.get());
  ASSERT_FALSE(GetUpdateRect(label, nullptr, FALSE));
  const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  SendMessageA(label, WM_SETFONT, font, FALSE);
  EXPECT_FALSE(GetUpdateRect(label, nullptr, FALSE));
  EXPECT_EQ(SendMessageA(label, WM_GETFONT, 0, 0), static_cast<LRESULT>(font));
  SendMessageA(label, WM_SETFONT, font, TRUE);
  EXPECT_TRUE(GetUpdateRect(label, nullptr, FALSE));
}
