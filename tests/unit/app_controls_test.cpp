// The control kinds of the main window, each on a real window of the test.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/edit_box.h"
#include "app/edit_filter.h"
#include "app/label.h"
#include "app/timer_control.h"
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

}  // namespace

// A period of 1000 ms, written again 800 ms after a tick: kept, the next tick is due at
// +1000; restarted, at +1800. The test tells the two apart with 400 ms either side.
TEST(TimerControl, SamePeriodKeepsPhaseOtherPeriodRestarts) {
  struct Case {
    const char* what;
    std::int32_t rewrite;
    bool restarted;
  } cases[] = {{"same period", 1000, false}, {"another period", 1001, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Parent parent;
    HWND timer = CreateTimerControl(parent.get(), 1, 0, 0, 10, 10, &RecordTick);
    g_ticks.clear();
    SetTimerPeriod(timer, 1000);
    EXPECT_TRUE(TimerRunning(timer));
    DWORD first = NextTick(0, 5000);
    ASSERT_NE(first, 0u);
    PumpFor(800);
    SetTimerPeriod(timer, c.rewrite);
    DWORD next = NextTick(1, 5000);
    ASSERT_NE(next, 0u);
    if (c.restarted) {
      EXPECT_GT(next - first, 1400u);
    } else {
      EXPECT_LT(next - first, 1400u);
    }
    EXPECT_EQ(TimerPeriod(timer), c.rewrite);
  }
}

TEST(TimerControl, NegativeOrZeroStops) {
  for (std::int32_t stop : {0, -5}) {
    SCOPED_TRACE(stop);
    Parent parent;
    HWND timer = CreateTimerControl(parent.get(), 1, 0, 0, 10, 10, &RecordTick);
    g_ticks.clear();
    SetTimerPeriod(timer, 50);
    ASSERT_NE(NextTick(0, 5000), 0u);
    SetTimerPeriod(timer, stop);
    EXPECT_EQ(TimerPeriod(timer), 0);
    EXPECT_FALSE(TimerRunning(timer));
    size_t seen = g_ticks.size();
    PumpFor(300);
    EXPECT_EQ(g_ticks.size(), seen);
  }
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

TEST(EditFilter, CharacterCodes) {
  struct Case {
    unsigned code;
    bool passes;
  } cases[] = {{'0', true}, {'9', true},  {'-', true},  {'+', false}, {'.', false}, {' ', false},
               {'a', false}, {'Z', false}, {0x08, true}, {0x16, true}, {0x03, true}, {0x1B, true},
               {0xA3, false}, {0xB1, false}, {127, false}};
  for (const Case& c : cases) EXPECT_EQ(PassesWholeNumberFilter(c.code), c.passes) << c.code;
}

// Typing goes through the real EDIT control; pasting does not meet the filter.
TEST(EditBox, TypedTextIsFilteredPastedTextIsNot) {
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
      {"12\b3", "13"},           // Backspace passes
  };
  Parent parent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HWND edit = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
    for (unsigned char ch : c.typed) SendMessageA(edit, WM_CHAR, ch, 1);
    EXPECT_EQ(EditBoxText(edit), c.expected);
    DestroyWindow(edit);
  }

  // From a wide sender each character comes whole; read back as code page 936 bytes.
  struct WideCase {
    std::wstring typed;
    std::string expected;
  } wideCases[] = {
      {L"\uFF11\uFF15", ""},   // full-width 1 and 5
      {L"\u8FD07-", "7-"},    // a Chinese character, a digit, the minus sign
  };
  for (const WideCase& c : wideCases) {
    HWND edit = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
    for (wchar_t ch : c.typed) SendMessageW(edit, WM_CHAR, ch, 1);
    EXPECT_EQ(EditBoxText(edit), c.expected) << c.expected;
    SetWindowTextW(edit, L"");
    // What an input method hands over comes as WM_IME_CHAR, posted on as WM_CHAR; the digit
    // sent last tells when all of it has been through.
    for (wchar_t ch : c.typed + L"9") SendMessageW(edit, WM_IME_CHAR, ch, 1);
    EXPECT_TRUE(WaitUntil([&] { return EditBoxText(edit) == c.expected + "9"; }, 5000))
        << "input method: " << EditBoxText(edit);
    DestroyWindow(edit);
  }

  // Full-width digits put in whole stay full-width bytes, which the stop rule counts.
  HWND pasted = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
  SetWindowTextW(pasted, L"\uFF11\uFF15");
  EXPECT_EQ(EditBoxText(pasted), "\xA3\xB1\xA3\xB5");
  DestroyWindow(pasted);

  HWND edit = CreateEditBox(parent.get(), 7, 0, 0, 96, 24, "", true);
  ASSERT_TRUE(OpenClipboard(parent.get()));
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 4);
  memcpy(GlobalLock(mem), "abc", 4);
  GlobalUnlock(mem);
  SetClipboardData(CF_TEXT, mem);
  CloseClipboard();
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(EditBoxText(edit), "abc");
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
