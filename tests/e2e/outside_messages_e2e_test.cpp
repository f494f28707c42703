// Messages another program sends or posts to the real program's windows during a run, in each
// of the loops that dispatch them (the main loop, the completion box's, the system menu's), and
// values it writes into them: the program lives, raises no exception, keeps its place, clicks
// at its own pace, and the run ends with 完成 on time.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/handles.h"
#include "tests/support/app_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/stand_in.h"
#include "tests/support/thread.h"

namespace zt::test {
namespace {

constexpr DWORD kRunSeconds = 3;
// How long after 设置 the box may come: the run's seconds and a little.
constexpr DWORD kDoneDeadlineMs = kRunSeconds * 1000 + 2000;

// The real program with Wine's exception channel on, so that an exception shows in the test's
// output even where the system swallowed it; outside_messages.sh fails the test on any.
// (Outside Wine the variable means nothing.)
class TracedProgram {
 public:
  TracedProgram() {
    SetEnvironmentVariableW(L"WINEDEBUG", L"-all,+seh");
    program_.emplace();
    SetEnvironmentVariableW(L"WINEDEBUG", L"-all");
  }
  DWORD pid() { return program_->process().pid(); }
  bool Running() { return program_->process().Running(); }
  ChildProcess& process() { return program_->process(); }

 private:
  std::optional<RunningProgram> program_;
};

// A window's text, or "" when the window does not answer in time (a process stopped by a
// fault answers nothing, and would hold a plain WM_GETTEXT for ever).
std::string TextOf(HWND w) {
  wchar_t text[256] = {};
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutW(w, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &n)) return "";
  char bytes[512] = {};
  WideCharToMultiByte(936, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

// What "the program keeps its place" means: its window's rectangle.
RECT WindowRectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

HWND DoneBox(DWORD pid, int timeout_ms) { return WaitForTopWindow(pid, "#32770", "提示", timeout_ms); }

bool BoxSays(HWND box, const std::string& text) {
  for (HWND c : ChildrenOf(box)) {
    if (TextOf(c) == text) return true;
  }
  return false;
}

// The run's end: the box in time, saying 完成, the count at the run's length.
void ExpectRunEndsOnTime(DWORD pid, HWND main, DWORD started, HWND* box) {
  HWND label = ChildOf(main, "ZelvotapLabel");  // the elapsed-time label comes first
  const LONG left = static_cast<LONG>(started + kDoneDeadlineMs - GetTickCount());
  *box = DoneBox(pid, static_cast<int>(std::max<LONG>(0, left)));
  const DWORD took = GetTickCount() - started;
  std::printf("the box came %lu ms after the button\n", took);
  ASSERT_TRUE(*box) << "no 完成 box within " << kDoneDeadlineMs << " ms of the button";
  EXPECT_TRUE(BoxSays(*box, "完成"));
  EXPECT_EQ(TextOf(label), "已经运行：" + std::to_string(kRunSeconds - 1) + "秒");
}

// The program's two timer controls, by their child identifiers (the layout's 时钟2 and 时钟1),
// and the identifier of the one timer each runs.
constexpr int kSecondsTimerChild = 1006, kClickTimerChild = 1008;
constexpr WPARAM kTimerControlId = 1000;
// The earliest a run may end when ticks are forged all along: each second may come a clock
// tick (16 ms) early, and the clocks read a millisecond or so apart.
constexpr DWORD kEarliestDoneMs = kRunSeconds * (1000 - 16) - 20;
constexpr double kClickPeriodMs = 456;

HWND ChildById(HWND main, int id) {
  for (HWND c : ChildrenOf(main)) {
    if (GetDlgCtrlID(c) == id) return c;
  }
  return nullptr;
}

// Returns once the program has handled every message posted to its thread before the call: a
// selection posted to the edit box after them is read back. (The box holds some text.)
bool Drained(HWND edit) {
  static LPARAM end = 0;
  end = end ? 0 : 1;
  const LPARAM want = end;
  if (!PostMessageW(edit, EM_SETSEL, 0, want)) return false;
  return WaitUntil(
      [&] {
        DWORD_PTR sel = 0;
        return SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &sel) &&
               sel == static_cast<DWORD_PTR>(MAKELONG(0, want));
      },
      10000);
}

// The shortest gap between the clicks from the index on, in ms; a large figure when fewer than two.
double ShortestGap(const std::vector<double>& clicks, std::size_t from = 0) {
  double shortest = 1e9;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < clicks.size(); ++i) {
    shortest = std::min(shortest, clicks[i] - clicks[i - 1]);
  }
  return shortest;
}

// Writes a window's user data from here. Wine writes another process's by a message to the
// window's thread, which waits for ever on a program that has stopped: on a thread of its own,
// with a deadline. False when it did not return in time.
struct UserDataWrite {
  HWND w;
  LONG_PTR value;
};
DWORD WINAPI WriteUserDataThread(LPVOID p) {
  auto* job = static_cast<UserDataWrite*>(p);
  SetWindowLongPtrW(job->w, GWLP_USERDATA, job->value);
  delete job;
  return 0;
}
bool WriteUserData(HWND w, LONG_PTR value) {
  auto* write = new UserDataWrite{w, value};  // the thread's own: left to it if it never returns
  HANDLE thread = CreateThread(nullptr, 0, &WriteUserDataThread, write, 0, nullptr);
  if (!thread) return false;
  const bool done = WaitForSingleObject(thread, 5000) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return done;
}

// The stand-in, and the program beside it with its main window shown.
class OutsideMessages : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(standIn.window()) << "no stand-in";
    main = WaitForTopWindow(program.pid(), nullptr, kMainCaption, 20000);
    ASSERT_TRUE(main) << "no main window";
  }

  // OK in the box, then the window closed: the program ends as a closed window ends it.
  void AnswerTheBoxAndClose(HWND box) {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) || !program.Running(); }, 5000));
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 1;
    EXPECT_TRUE(program.process().WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
  }
  HWND Edit() { return ChildOf(main, "Edit"); }
  HWND SecondsTimer() { return ChildById(main, kSecondsTimerChild); }
  HWND ClickTimer() { return ChildById(main, kClickTimerChild); }
  // Posts ticks of their own identifier to both timer controls.
  void ForgeTicks(int each) {
    for (int i = 0; i < each; ++i) {
      PostMessageW(SecondsTimer(), WM_TIMER, kTimerControlId, 0);
      PostMessageW(ClickTimer(), WM_TIMER, kTimerControlId, 0);
    }
  }
  // No click comes for a while after every message posted so far has been handled.
  bool NoClicksAfter(std::size_t clicks) {
    if (!Drained(Edit())) return false;
    return !WaitUntil(standIn.ClicksReach(clicks + 1), 1500);
  }
  // The run's end while ticks are forged all along: not before its seconds (less a clock tick
  // for each), the clicks no closer than their period allows.
  void ExpectRunKeepsItsTimeUnderForgedTicks(DWORD started, std::size_t clicksFrom) {
    HWND box = nullptr;
    const DWORD due = started + kDoneDeadlineMs;
    while (!(box = DoneBox(program.pid(), 20)) && static_cast<LONG>(due - GetTickCount()) > 0) ForgeTicks(5);
    const DWORD took = GetTickCount() - started;
    std::printf("the box came %lu ms after the button\n", took);
    ASSERT_TRUE(box) << "no 完成 box in time";
    EXPECT_GE(took, kEarliestDoneMs) << "the run ended early";
    const std::vector<double> clicks = standIn.ClickTimes();
    std::printf("%zu clicks, the shortest gap %.1f ms\n", clicks.size(), ShortestGap(clicks, clicksFrom));
    EXPECT_GT(ShortestGap(clicks, clicksFrom), kClickPeriodMs / 2) << "forged ticks made clicks";
    EXPECT_LE(clicks.size(), clicksFrom + took / 400 + 1);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }

  StandIn standIn;
  TracedProgram program;
  HWND main = nullptr;
};

// Timer messages of the timers' own identifier, posted with no run, during a run and while a
// run is paused: the timers act only on their own time, so no click comes that a timer did not
// make and the run does not end early.
TEST_F(OutsideMessages, PostedTimerTicksWithNoRunMakeNothingHappen) {
  ASSERT_TRUE(SecondsTimer() && ClickTimer());
  // The run's length typed, 设置 never pressed.
  PostMessageW(Edit(), WM_CHAR, '3', 1);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(Edit()) == "3"; }));
  ForgeTicks(40);
  EXPECT_TRUE(NoClicksAfter(0)) << standIn.Clicks() << " clicks with no run";
  EXPECT_FALSE(DoneBox(program.pid(), 200)) << "a 完成 box with no run";
  EXPECT_EQ(TextOf(ChildOf(main, "ZelvotapLabel")), "") << "the count moved";
  ASSERT_TRUE(program.Running());
}

TEST_F(OutsideMessages, PostedTimerTicksDuringARunAddNoClicksAndEndNothingEarly) {
  StartButtonRun(main, std::to_string(kRunSeconds));
  const DWORD started = GetTickCount();
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(1))) << "the run posted no clicks";
  ExpectRunKeepsItsTimeUnderForgedTicks(started, 0);
}

// Paused with F10 (the seconds go on, the clicks stop), in a run long enough to outlast the
// pause and the checks.
TEST_F(OutsideMessages, PostedTimerTicksWhilePausedAddNoClicksAndEndNothingEarly) {
  constexpr int kPausedRunSeconds = 10;
  KeySink sink;
  ASSERT_TRUE(BringToFront(sink.window()));
  ASSERT_TRUE(WaitForSettledKeyboard());
  StartButtonRun(main, std::to_string(kPausedRunSeconds));
  const DWORD started = GetTickCount();
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(1))) << "the run posted no clicks";
  ASSERT_TRUE(PressUntil(VK_F10, standIn.ClicksStopped(800), 5000)) << "F10 did not pause the clicks";
  const std::size_t paused = standIn.Clicks();
  ForgeTicks(40);
  EXPECT_TRUE(NoClicksAfter(paused)) << standIn.Clicks() - paused << " clicks while paused";
  EXPECT_FALSE(DoneBox(program.pid(), 0)) << "the paused run ended early, " << GetTickCount() - started
                                          << " ms after the button";
  HWND box = DoneBox(program.pid(), static_cast<int>(started + kPausedRunSeconds * 1000 + 2000 - GetTickCount()));
  const DWORD took = GetTickCount() - started;
  std::printf("the box came %lu ms after the button\n", took);
  ASSERT_TRUE(box) << "no 完成 box in time";
  EXPECT_GE(took, kPausedRunSeconds * 1000u - 40) << "the paused run ended early";
  EXPECT_EQ(standIn.Clicks(), paused);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The message by which the hotkeys wake the main thread, posted with made-up periods in its
// parameter: it carries nothing the program reads, so the clicks keep the button's period.
TEST_F(OutsideMessages, TheHotkeysWakeWithMadeUpPeriodsChangesNoPeriod) {
  constexpr UINT kWake = WM_APP + 1;
  StartButtonRun(main, std::to_string(kRunSeconds));
  const DWORD started = GetTickCount();
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(1))) << "the run posted no clicks";
  for (WPARAM period : {WPARAM{1}, WPARAM{0x7FFFFFFF}, WPARAM{1}, WPARAM{0}, WPARAM{0x7FFFFFFF}}) {
    PostMessageW(main, kWake, period, 0);
  }
  ASSERT_TRUE(Drained(Edit()));
  const std::size_t from = standIn.Clicks();
  EXPECT_TRUE(WaitUntil(standIn.ClicksReach(from + 3), 5000)) << "the clicks stopped";
  HWND box = nullptr;
  ExpectRunEndsOnTime(program.pid(), main, started, &box);
  const std::vector<double> clicks = standIn.ClickTimes();
  std::printf("%zu clicks, the shortest gap %.1f ms\n", clicks.size(), ShortestGap(clicks));
  EXPECT_GT(ShortestGap(clicks), kClickPeriodMs / 2) << "a made-up period was set";
  EXPECT_LE(clicks.size(), kRunSeconds * 1000 / 400 + 1);
  if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// User data written into the program's windows from outside, a wild value and the address of
// something of the program's: never taken for anything, so messages after it find the windows'
// state as it was, typing and a whole run work, and no exception is raised.
TEST_F(OutsideMessages, UserDataWrittenIntoTheWindowsChangesNothing) {
  const LONG_PTR values[] = {0x41414141, reinterpret_cast<LONG_PTR>(GetProcAddress(GetModuleHandleW(L"kernel32"),
                                                                                    "ExitProcess"))};
  for (LONG_PTR value : values) {
    for (HWND w : ChildrenOf(main)) ASSERT_TRUE(WriteUserData(w, value)) << "the program does not answer";
    ASSERT_TRUE(WriteUserData(main, value)) << "the program does not answer";
    ASSERT_EQ(GetWindowLongPtrW(main, GWLP_USERDATA), value) << "the user data could not be written from here";
    ASSERT_EQ(GetWindowLongPtrW(Edit(), GWLP_USERDATA), value);
    // A message to each: the sent ones are handled at once.
    for (HWND w : std::vector<HWND>{main, Edit(), SecondsTimer(), ClickTimer()}) {
      DWORD_PTR answer = 0;
      ASSERT_TRUE(SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
          << "the program does not answer, after user data " << value << " in a " << ClassOf(w);
    }
  }
  StartButtonRun(main, std::to_string(kRunSeconds));
  const DWORD started = GetTickCount();
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(1))) << "the run posted no clicks";
  HWND box = nullptr;
  ExpectRunEndsOnTime(program.pid(), main, started, &box);
  ASSERT_TRUE(box);
  AnswerTheBoxAndClose(box);
}

// A 设置 click posted while the 完成 box shows, to the button and as the button's notice to the
// window: no user can click the window then (the box disables it), so it is no click: the run
// does not start again and no second box comes.
TEST_F(OutsideMessages, AClickPostedUnderTheBoxIsNoClick) {
  constexpr DWORD kShortRun = 1;
  HWND button = ChildOf(main, "Button", "设置");
  ASSERT_TRUE(button);
  StartButtonRun(main, std::to_string(kShortRun));
  HWND box = DoneBox(program.pid(), 10000);
  ASSERT_TRUE(box) << "no 完成 box";
  ASSERT_FALSE(IsWindowEnabled(main)) << "the box left the window enabled";
  const std::size_t clicks = standIn.Clicks();
  const std::string count = TextOf(ChildOf(main, "ZelvotapLabel"));
  PostMessageW(button, BM_CLICK, 0, 0);
  PostMessageW(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
  ASSERT_TRUE(Drained(Edit()));
  // Longer than the run would take: by then a restarted run would have clicked and ended.
  const DWORD until = GetTickCount() + kShortRun * 1000 + 1500;
  std::size_t boxes = 0;
  WaitUntil([&] {
    boxes = 0;
    for (HWND w : TopWindowsOf(program.pid())) boxes += IsWindowVisible(w) && WindowText(w) == "提示";
    return boxes > 1 || static_cast<LONG>(until - GetTickCount()) <= 0;
  }, 10000);
  EXPECT_EQ(boxes, 1u) << "a second box";
  EXPECT_EQ(standIn.Clicks(), clicks) << "the run started again";
  EXPECT_EQ(TextOf(ChildOf(main, "ZelvotapLabel")), count);
  EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// Three seconds of messages posted as fast as another program can, mid-run: the program takes
// a due timer before the next posted message, so the clicks keep their pace and the count its
// time.
TEST_F(OutsideMessages, AFloodOfPostedMessagesHoldsNoClickBack) {
  constexpr DWORD kFloodMs = 3000;
  constexpr int kFloodRunSeconds = 6;
  StartButtonRun(main, std::to_string(kFloodRunSeconds));
  const DWORD started = GetTickCount();
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(1))) << "the run posted no clicks";
  const std::size_t from = standIn.Clicks() - 1;
  HWND edit = Edit();
  std::size_t posted = 0;
  {
    Thread flood([&] {
      const DWORD end = GetTickCount() + kFloodMs;
      const UINT messages[] = {WM_NULL, WM_APP + 7, WM_USER + 9};
      while (static_cast<LONG>(end - GetTickCount()) > 0) {
        for (int i = 0; i < 64; ++i, ++posted) PostMessageW(i % 4 ? main : edit, messages[i % 3], i, i);
      }
    });
  }
  std::printf("%zu messages posted in %lu ms\n", posted, kFloodMs);
  const DWORD due = started + kFloodRunSeconds * 1000 + 2000;
  HWND box = DoneBox(program.pid(), static_cast<int>(std::max<LONG>(0, static_cast<LONG>(due - GetTickCount()))));
  std::printf("the box came %lu ms after the button\n", GetTickCount() - started);
  ASSERT_TRUE(box) << "no 完成 box in time: the count fell behind";
  const std::vector<double> clicks = standIn.ClickTimes();
  double longest = 0;
  for (std::size_t i = from + 1; i < clicks.size(); ++i) longest = std::max(longest, clicks[i] - clicks[i - 1]);
  std::printf("%zu clicks, the longest gap %.1f ms\n", clicks.size(), longest);
  EXPECT_LT(longest, 1.5 * kClickPeriodMs) << "the clicks waited behind the flood";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The main window's look-change follow-up timer, forged: with no change of look, by the
// thousand, and at once after a change, before the follow-up's time. The window is re-measured
// only by its own follow-up, when that comes: a size given to it from here stays until then.
TEST_F(OutsideMessages, ForgedLookFollowUpsReMeasureNothing) {
  constexpr WPARAM kFollowLookTimer = 0x4C4F;
  const RECT own = WindowRectOf(main);
  const int width = own.right - own.left, height = own.bottom - own.top;
  auto resize = [&] {
    SetWindowPos(main, nullptr, 0, 0, width + 30, height + 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return WaitUntil([&] { return WindowRectOf(main).right - WindowRectOf(main).left == width + 30; }, 5000);
  };
  auto measured = [&] {
    const RECT now = WindowRectOf(main);
    return EqualRect(&own, &now) != FALSE;
  };
  auto send = [&](UINT msg, WPARAM wp) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(main, msg, wp, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
  };

  PostMessageW(Edit(), WM_CHAR, '5', 1);  // something to select
  ASSERT_TRUE(WaitUntil([&] { return TextOf(Edit()) == "5"; }));
  ASSERT_TRUE(resize());
  for (int i = 0; i < 1000; ++i) PostMessageW(main, WM_TIMER, kFollowLookTimer, 0);
  ASSERT_TRUE(Drained(Edit()));
  EXPECT_FALSE(measured()) << "re-measured with no change of look";

  int early = 0;
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(resize());
    const DWORD changed = GetTickCount();
    ASSERT_TRUE(send(WM_THEMECHANGED, 0));
    ASSERT_TRUE(send(WM_TIMER, kFollowLookTimer));
    // Judged only when the forged one came well before the follow-up's time.
    if (GetTickCount() - changed < 25) {
      ++early;
      EXPECT_FALSE(measured()) << "re-measured by a forged follow-up, round " << round;
    }
    EXPECT_TRUE(WaitUntil(measured, 5000)) << "the follow-up itself did not come";
  }
  EXPECT_GT(early, 0) << "no forged follow-up came before its time";
}

// A WM_NCCREATE from another process reaches a window that exists with the sender's
// lpCreateParams: state is attached at the window's own creation only, and nothing it carries
// is ever called. Sent to every kind of the program's windows and to the stand-in, with a null
// and a wild parameter: nothing changes, the clicks go on, the run ends as it would.
TEST_F(OutsideMessages, ACreationMessageToWindowsThatExistChangesNothing) {
  std::vector<HWND> targets{main, standIn.window()};
  for (HWND c : ChildrenOf(main)) {
    const std::string cls = ClassOf(c);
    if (cls == "ZelvotapTimer" || cls == "ZelvotapLabel" || cls == "ZelvotapTransLabel" || cls == "Edit") {
      targets.push_back(c);
    }
  }
  ASSERT_GE(targets.size(), 2u + 2u + 2u + 1u) << "two timers, labels of both kinds and the edit box";
  const RECT place = WindowRectOf(main);

  StartButtonRun(main, std::to_string(kRunSeconds));
  const DWORD started = GetTickCount();
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(1))) << "the run posted no clicks";
  for (LPVOID param : {static_cast<LPVOID>(nullptr), reinterpret_cast<LPVOID>(0x41414141)}) {
    for (HWND target : targets) {
      SCOPED_TRACE(ClassOf(target) + " lpCreateParams " + std::to_string(reinterpret_cast<UINT_PTR>(param)));
      CREATESTRUCTW cs{};
      cs.lpCreateParams = param;
      cs.lpszName = L"X";
      cs.lpszClass = L"X";
      cs.style = static_cast<LONG>(GetWindowLongW(target, GWL_STYLE));
      DWORD_PTR answer = 0;
      SendMessageTimeoutW(target, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs), SMTO_ABORTIFHUNG, 5000, &answer);
      ASSERT_TRUE(program.Running()) << "the program died";
      ASSERT_TRUE(standIn.process().Running()) << "the stand-in died";
    }
  }
  EXPECT_EQ(TextOf(main), kMainCaption) << "a later creation renamed the window";
  EXPECT_EQ(TextOf(ChildOf(main, "Edit")), std::to_string(kRunSeconds)) << "the run's length changed";
  const std::size_t clicks = standIn.Clicks();
  EXPECT_TRUE(WaitUntil(standIn.ClicksReach(clicks + 2))) << "the clicks stopped";

  HWND box = nullptr;
  ExpectRunEndsOnTime(program.pid(), main, started, &box);
  const RECT now = WindowRectOf(main);
  EXPECT_TRUE(EqualRect(&place, &now)) << Describe(now);
}


// A change of scale that the system did not make. Any program can send or post
// WM_DPICHANGED with any figures, and the completion box's loop and the system menu's dispatch
// posted messages straight to the window; the rectangle pointer means nothing in the
// program's memory. Sent during the run, posted during the system menu and during the box,
// with the window's own DPI and another, without a rectangle and with a wild one: the program
// lives, raises no exception, keeps its place and size, and the run ends with 完成 on time.
TEST_F(OutsideMessages, AChangeOfScaleFromAnotherProgramInAnyLoopChangesNothing) {
  HWND edit = ChildOf(main, "Edit");
  ASSERT_TRUE(edit);
  const RECT place = WindowRectOf(main);
  struct Change {
    WPARAM dpi;
    LPARAM rect;
  };
  const Change changes[] = {{MAKEWPARAM(96, 96), 0}, {MAKEWPARAM(96, 96), 0x10}, {MAKEWPARAM(144, 144), 0},
                            {MAKEWPARAM(144, 144), 0x10}};
  auto expectUnchanged = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(program.Running()) << "the program died";
    const RECT now = WindowRectOf(main);
    EXPECT_TRUE(EqualRect(&place, &now)) << Describe(now);
  };

  StartButtonRun(main, std::to_string(kRunSeconds));
  const DWORD started = GetTickCount();
  for (const Change& c : changes) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main, WM_DPICHANGED, c.dpi, c.rect, SMTO_ABORTIFHUNG, 5000, &answer);
  }
  expectUnchanged("sent");

  // The system menu's loop, opened as Alt+Space does; posted messages are taken in order, so
  // once the menu has closed on the last one, every change before it has been dispatched.
  PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  HWND menu = WaitForTopWindow(program.pid(), "#32768", nullptr, 5000);
  ASSERT_TRUE(menu) << "the system menu did not open";
  for (const Change& c : changes) PostMessageW(main, WM_DPICHANGED, c.dpi, c.rect);
  PostMessageW(main, WM_CANCELMODE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu) || !program.Running(); }, 5000)) << "the menu stayed";
  expectUnchanged("posted during the system menu");

  HWND box = nullptr;
  ExpectRunEndsOnTime(program.pid(), main, started, &box);
  ASSERT_TRUE(box);
  // The box's loop; a character typed after the changes shows when they have been dispatched.
  for (const Change& c : changes) PostMessageW(main, WM_DPICHANGED, c.dpi, c.rect);
  PostMessageW(edit, WM_CHAR, '0', 1);
  const std::string typed = std::to_string(kRunSeconds) + "0";
  EXPECT_TRUE(WaitUntil([&] { return !program.Running() || TextOf(edit) == typed; }, 5000));
  expectUnchanged("posted during the completion box");
  EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box)) << "the box went";

  AnswerTheBoxAndClose(box);
}

// What the window looks like from outside: its place, its client area, where each control is,
// and the skin's window shape.
struct Look {
  RECT window{}, client{}, region{};
  int regionKind = ERROR;
  std::vector<RECT> controls;

  static Look Of(HWND main) {
    Look l;
    GetWindowRect(main, &l.window);
    GetClientRect(main, &l.client);
    Region shape(CreateRectRgn(0, 0, 0, 0));
    l.regionKind = GetWindowRgn(main, shape.get());
    if (l.regionKind != ERROR) GetRgnBox(shape.get(), &l.region);
    for (HWND c : ChildrenOf(main)) l.controls.push_back(WindowRectOf(c));
    return l;
  }
  bool operator==(const Look& o) const {
    auto same = [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; };
    if (!same(window, o.window) || !same(client, o.client) || regionKind != o.regionKind ||
        (regionKind != ERROR && !same(region, o.region)) || controls.size() != o.controls.size()) {
      return false;
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (!same(controls[i], o.controls[i])) return false;
    }
    return true;
  }
};

// A burst of look changes, as a theme or colour switch sends and as another program can post
// by the thousand: each kind is followed once the burst has passed, so the clicks keep their
// pace (the timers come only when the queue is empty), the count keeps time, and the window
// looks as it did. A setting change cannot be posted (the system answers
// ERROR_MESSAGE_SYNC_ONLY: its lParam may be a text), so those are sent, one after another, as
// the system's own broadcast does; a sent message goes ahead of every timer, so the gap is
// judged over the posted floods, which the program alone decides.
TEST_F(OutsideMessages, AFloodOfLookChangesKeepsTheClicksAndTheCount) {
  constexpr int kFloodRunSeconds = 8;
  const Look before = Look::Of(main);

  StartButtonRun(main, std::to_string(kFloodRunSeconds));
  const DWORD started = GetTickCount();
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(1))) << "the run posted no clicks";
  DWORD floodStart = GetTickCount();
  for (int i = 0; i < 1000; ++i) {
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0, SMTO_ABORTIFHUNG, 5000,
                                    &answer))
        << "the program does not answer";
  }
  std::printf("1000 setting changes sent in %lu ms\n", GetTickCount() - floodStart);
  ASSERT_TRUE(WaitUntil(standIn.ClicksReach(standIn.Clicks() + 1))) << "the clicks stopped";

  const std::size_t postedFrom = standIn.Clicks() - 1;
  for (UINT message : {WM_THEMECHANGED, WM_SYSCOLORCHANGE}) {
    floodStart = GetTickCount();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(PostMessageW(main, message, 0, 0)) << "the program is gone";
    std::printf("1000 of message %u posted in %lu ms\n", message, GetTickCount() - floodStart);
  }

  // On time: the run's seconds and a little; the flood's cost is no more than that.
  const DWORD due = started + kFloodRunSeconds * 1000 + 2000;
  HWND box = DoneBox(program.pid(), static_cast<int>(std::max<LONG>(0, static_cast<LONG>(due - GetTickCount()))));
  const DWORD took = GetTickCount() - started;
  std::printf("the box came %lu ms after the button\n", took);
  ASSERT_TRUE(box) << "no 完成 box in time: the count fell behind";
  EXPECT_TRUE(BoxSays(box, "完成"));
  EXPECT_EQ(TextOf(ChildOf(main, "ZelvotapLabel")), "已经运行：" + std::to_string(kFloodRunSeconds - 1) + "秒");
  const std::vector<double> clicks = standIn.ClickTimes();
  ASSERT_GE(clicks.size(), postedFrom + 2);
  double longest = 0;
  for (std::size_t i = postedFrom + 1; i < clicks.size(); ++i) longest = std::max(longest, clicks[i] - clicks[i - 1]);
  std::printf("%zu clicks, the longest gap %.1f ms\n", clicks.size(), longest);
  EXPECT_LT(longest, 1000.0) << "the clicks waited behind the flood";

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
  EXPECT_TRUE(Look::Of(main) == before) << "the window's look changed";
}

}  // namespace
}  // namespace zt::test
