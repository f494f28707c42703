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
#include "tests/support/call_sequence.h"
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
class TimerCalls : public zt::test::CallSequence {
 public:
  TimerCalls() {
    PassOn<zt::api::SetTimer>(&::SetTimer);
    PassOn<zt::api::KillTimer>(&::KillTimer);
  }
};
zt::test::Call Set(HWND w, UINT period) { return {"SetTimer", {w, kTimerControlId, period, zt::test::kAny}}; }
zt::test::Call Kill(HWND w) { return {"KillTimer", {w, kTimerControlId}}; }

}  // namespace

// Writing the period again keeps the running timer, and so its phase: no call at all. Another
// period restarts it from now; 0 or less stops it.
TEST(TimerControl, SamePeriodKeepsPhaseOtherPeriodRestartsZeroStops) {
  struct Case {
    const char* what;
    std::int32_t rewrite;
    std::vector<UINT> calls;  // for the rewrite, of the timer's own id: 0 kills, another period sets
    std::int32_t period;
    bool running;
  } cases[] = {
      {"same period", 1000, {}, 1000, true},
      {"another period", 1001, {0, 1001}, 1001, true},
      {"zero", 0, {0}, 0, false},
      {"negative", -5, {0}, 0, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parent parent;
    HWND timer = CreateTimerControl(parent.get(), 1, 0, 0, 10, 10, &RecordTick);
    TimerCalls calls;
    SetTimerPeriod(timer, 1000);
    EXPECT_TRUE(calls.TakeAre({Set(timer, 1000)}));
    EXPECT_TRUE(TimerRunning(timer));
    SetTimerPeriod(timer, c.rewrite);
    std::vector<zt::test::Call> expected;
    for (UINT period : c.calls) expected.push_back(period ? Set(timer, period) : Kill(timer));
    EXPECT_TRUE(calls.TakeAre(expected));
    EXPECT_EQ(TimerPeriod(timer), c.period);
    EXPECT_EQ(TimerRunning(timer), c.running);
    DestroyWindow(timer);
    EXPECT_TRUE(calls.TakeAre(c.running ? std::vector<zt::test::Call>{Kill(timer)} : std::vector<zt::test::Call>{}))
        << "a running timer is killed with its window";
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

// Any process can post WM_TIMER of the control's identifier. One acts only while the control's
// own timer runs, and only once the period (less a clock tick) has passed since the start or
// the last tick that acted: sent by the hundred, before the period, right after a tick, all
// along or after a stop, they add no tick.
TEST(TimerControl, ATickActsOnlyOnTheTimersOwnTime) {
  constexpr std::int32_t kPeriod = 300;
  Parent parent;
  HWND timer = CreateTimerControl(parent.get(), 1, 0, 0, 10, 10, &RecordTick);
  auto forge = [&](int n) {
    for (int i = 0; i < n; ++i) SendMessageA(timer, WM_TIMER, kTimerControlId, 0);
  };
  g_ticks.clear();
  forge(100);
  EXPECT_TRUE(g_ticks.empty()) << "ticks with no timer running";
  SetTimerPeriod(timer, kPeriod);
  const DWORD started = GetTickCount();
  forge(100);
  EXPECT_TRUE(g_ticks.empty()) << "ticks before the period";
  ASSERT_NE(NextTick(0, 5000), 0u) << "the timer's own tick did not come";
  forge(100);
  EXPECT_EQ(g_ticks.size(), 1u) << "ticks right after a tick";
  const DWORD until = GetTickCount() + 4 * kPeriod;
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    forge(20);
    PumpFor(5);
  }
  const DWORD elapsed = GetTickCount() - started;
  EXPECT_LE(g_ticks.size(), elapsed / (kPeriod - zt::kSystemTickSlackMs))
      << "over " << elapsed << " ms";
  EXPECT_GE(g_ticks.size(), 3u) << "the timer's own ticks went on among the forged ones";
  SetTimerPeriod(timer, 0);
  const std::size_t stopped = g_ticks.size();
  forge(100);
  PumpFor(2 * kPeriod);
  EXPECT_EQ(g_ticks.size(), stopped) << "ticks after the stop";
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
      {"12\x01" "3", "3"},        // Ctrl+A's selects the text, so the next character replaces it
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

// An input method's character meets the rule before the system's edit procedure sees it. The
// edit procedure may put it in itself, or, as Wine's does, pass it to DefWindowProc, which
// posts it on as WM_CHAR; a dropped one must do neither, so nothing is posted for it.
TEST(EditBox, InputMethodCharacterIsFilteredBeforeTheSystemSeesIt) {
  Parent parent;
  HWND edit = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
  MSG m;
  while (PeekMessageW(&m, edit, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  const struct {
    wchar_t ch;
    bool passes;
  } rows[] = {{L'a', false}, {L'5', true}, {L'\u8FD0', false}, {L'-', true}, {L'\uFF11', false}};
  for (const auto& r : rows) {
    SendMessageW(edit, WM_IME_CHAR, r.ch, 1);
    const bool posted = PeekMessageW(&m, edit, WM_CHAR, WM_CHAR, PM_REMOVE);
    if (!r.passes) {
      EXPECT_FALSE(posted) << "U+" << std::hex << int(r.ch) << " reached the edit procedure";
    }
    if (posted) DispatchMessageW(&m);
  }
  EXPECT_EQ(WindowTextCp936(edit), "5-");
  DestroyWindow(edit);
}

// A label shown with its parent, painted, so that what a change leaves to repaint shows.
HWND PaintedLabel(Parent& parent, const char* text) {
  HWND label = CreateLabel(parent.get(), 3, 0, 0, 152, 16, text);
  ShowWindow(parent.get(), SW_SHOWNA);
  ShowWindow(label, SW_SHOWNA);
  UpdateWindow(parent.get());
  EXPECT_FALSE(GetUpdateRect(label, nullptr, FALSE));
  return label;
}

TEST(Label, CaptionReplacesTextAndRepaintsWithoutErase) {
  Parent parent;
  HWND label = PaintedLabel(parent, "");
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
  HWND label = PaintedLabel(parent, "已经运行：0秒");
  const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  SendMessageA(label, WM_SETFONT, font, FALSE);
  EXPECT_FALSE(GetUpdateRect(label, nullptr, FALSE));
  EXPECT_EQ(SendMessageA(label, WM_GETFONT, 0, 0), static_cast<LRESULT>(font));
  SendMessageA(label, WM_SETFONT, font, TRUE);
  EXPECT_TRUE(GetUpdateRect(label, nullptr, FALSE));
}
