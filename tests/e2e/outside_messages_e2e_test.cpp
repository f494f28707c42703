// Messages another program sends or posts to the real program's windows during a run, in each
// of the loops that dispatch them (the main loop, the completion box's, the system menu's):
// the program lives, raises no exception, keeps its place, and the run ends with 完成 on time.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/handles.h"
#include "tests/support/app_fixture.h"
#include "tests/support/stand_in.h"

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

// The stand-in, and the program beside it with its main window shown.
class OutsideMessages : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(standIn.window()) << "no stand-in";
    main = WaitForTopWindow(program.pid(), nullptr, kMainCaption, 20000);
    ASSERT_TRUE(main) << "no main window";
  }

  StandIn standIn;
  TracedProgram program;
  HWND main = nullptr;
};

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

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) || !program.Running(); }, 5000));
  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD code = 1;
  EXPECT_TRUE(program.process().WaitExit(10000, &code));
  EXPECT_EQ(code, 0u);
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
