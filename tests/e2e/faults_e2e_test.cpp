// The real program when things around it go wrong: the target closed in the middle of a run
// and started again, a huge text pasted into the edit box, a user32.dll planted beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "tests/e2e/long_run_fixture.h"

namespace zt::test {
namespace {

HWND DoneBox(ChildProcess& p, int timeout_ms = 30000) { return WaitForTopWindow(p.pid(), "#32770", "提示", timeout_ms); }

bool BoxSays(HWND box, const std::string& text) {
  for (HWND c : ChildrenOf(box)) {
    if (WindowText(c) == text) return true;
  }
  return false;
}

bool SetClipboardText(HWND owner, const std::string& text) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!mem) return false;
  std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
  GlobalUnlock(mem);
  if (!OpenClipboard(owner)) {
    GlobalFree(mem);
    return false;
  }
  EmptyClipboard();
  const bool set = SetClipboardData(CF_TEXT, mem) != nullptr;
  CloseClipboard();
  if (!set) GlobalFree(mem);
  return set;
}

// The clicks go into the window found at start-up. Once it is gone the posts fail without a
// word and the run goes on to its end; a new target window started later is not followed.
TEST(Faults, TargetClosedMidRunTheRunGoesOnAndARestartedTargetGetsNothing) {
  auto first = std::make_unique<StandIn>();
  ASSERT_TRUE(first->window()) << "no stand-in window";
  RunningProgram program;
  HWND main = program.WaitForMainWindow();
  ASSERT_TRUE(main) << "no main window";
  HWND label = ChildOf(main, "ZelvotapLabel");  // the elapsed-time label comes first
  ASSERT_TRUE(label);
  StartButtonRun(main, "5");
  ASSERT_TRUE(WaitUntil(first->ClicksReach(2))) << "the run posted no clicks";

  PostMessageA(first->window(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(first->process().WaitExit(10000)) << "the stand-in did not close";
  StandIn second;
  ASSERT_TRUE(second.window()) << "the stand-in did not start again";
  const std::string countBefore = WindowText(label);

  HWND box = DoneBox(program.process());
  ASSERT_TRUE(box) << "the run did not end with its box";
  EXPECT_TRUE(BoxSays(box, "完成"));
  EXPECT_EQ(WindowText(label), "已经运行：4秒") << "the count went on after " << countBefore;
  EXPECT_FALSE(WaitForTopWindow(program.process().pid(), "#32770", "错误", 0)) << "a failed post raised an error";
  EXPECT_EQ(second.Clicks(), 0u) << "the new target window was followed";
  EXPECT_TRUE(program.process().Running());
}

// Pasted text is not filtered: a number of 100,000 digits goes into the box whole, wraps as any
// overflow does, and the run stops at the wrapped value. 10^99999 is a multiple of 2^32, so
// this one is 3.
TEST(Faults, HundredThousandPastedDigitsWrapAndTheRunStopsThere) {
  const std::string text = "1" + std::string(99998, '0') + "3";
  KeySink owner;  // the clipboard needs an owner window
  RunningProgram program;
  HWND main = program.WaitForMainWindow();
  ASSERT_TRUE(main) << "no main window";
  HWND edit = ChildOf(main, "Edit");
  HWND button = ChildOf(main, "Button", "设置");
  HWND label = ChildOf(main, "ZelvotapLabel");
  ASSERT_TRUE(edit && button && label);
  ASSERT_TRUE(SetClipboardText(owner.window(), text));

  // No hang: the paste ends and the window answers again, however long the edit control takes
  // over so much text (Wine's takes seconds to paste it and seconds more to paint it). A read
  // that meets the painting times out and comes back empty, and the painting may begin after
  // any read: so the box is read once nothing is left to paint (painting empties that first)
  // and a read answers (which comes after the painting), and that text is the one compared.
  const DWORD began = GetTickCount();
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutA(edit, WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, 180000, &ignored)) << "the paste hung";
  std::string held;
  ASSERT_TRUE(WaitUntil([&] { return !GetUpdateRect(edit, nullptr, FALSE) && !(held = WindowText(edit)).empty(); },
                        180000))
      << "the box hung";
  std::printf("pasted and answering in %lu ms\n", GetTickCount() - began);
  ASSERT_EQ(held.size(), text.size()) << "the box holds another text";
  const size_t differs = std::mismatch(held.begin(), held.end(), text.begin()).first - held.begin();
  EXPECT_EQ(differs, text.size()) << "the box holds another text from " << held.substr(differs, 16);

  PostMessageA(button, BM_CLICK, 0, 0);
  HWND box = DoneBox(program.process());
  ASSERT_TRUE(box) << "the run did not stop";
  EXPECT_TRUE(BoxSays(box, "完成"));
  EXPECT_EQ(WindowText(label), "已经运行：2秒");
}

// Windows libraries come from the system folder: a user32.dll beside the program is never
// loaded, and the program starts as usual.
TEST(Faults, PlantedUser32BesideTheProgramIsNeverLoaded) {
  TempDir dir;
  CopyFileOrFail(BinDir() + "\\Zelvotap.exe", dir / "Zelvotap.exe");
  CopyFileOrFail(BinDir() + "\\planted_user32.dll", dir / "user32.dll");
  ChildProcess program(dir / "Zelvotap.exe", "", dir.path());
  HWND main = WaitForTopWindow(program.pid(), nullptr, kMainCaption, 20000);
  EXPECT_TRUE(main) << "no main window";
  EXPECT_EQ(GetFileAttributesA((dir / "planted-user32-was-loaded").c_str()), INVALID_FILE_ATTRIBUTES);
  if (main) PostMessageA(main, WM_CLOSE, 0, 0);
  DWORD code = 1;
  EXPECT_TRUE(program.WaitExit(10000, &code));
  EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace zt::test

namespace zt::test {
namespace {

struct Placed {
  HWND window;
  RECT rect;
};

std::vector<Placed> ChildRects(HWND main) {
  std::vector<Placed> placed;
  for (HWND c : ChildrenOf(main)) {
    RECT r;
    GetWindowRect(c, &r);
    placed.push_back({c, r});
  }
  return placed;
}

SIZE_T WorkingSet(HANDLE process) {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  return GetProcessMemoryInfo(process, &m, sizeof m) ? m.WorkingSetSize : 0;
}

// Any program can post a change of scale to the window, with any figures, and its rectangle
// pointer means nothing in the program's memory. The program lives, keeps its place, size and
// controls, and its memory does not grow with the figures.
TEST(Faults, AChangeOfScalePostedByAnotherProgramLeavesTheWindowUsable) {
  RunningProgram program;
  HWND main = program.WaitForMainWindow();
  ASSERT_TRUE(main) << "no main window";
  HWND edit = ChildOf(main, "Edit");
  ASSERT_TRUE(edit);
  RECT window;
  GetWindowRect(main, &window);
  const std::vector<Placed> controls = ChildRects(main);
  const SIZE_T memoryBefore = WorkingSet(program.process().handle());
  ASSERT_GT(memoryBefore, 0u);

  static RECT inverted{400, 300, 100, 100};
  static RECT mainRect = window;
  struct Case {
    const char* name;
    WPARAM wp;
    LPARAM lp;
  } cases[] = {
      {"no rectangle", MAKEWPARAM(144, 144), 0},
      {"DPI 0", MAKEWPARAM(0, 0), reinterpret_cast<LPARAM>(&mainRect)},
      {"DPI 0xFFFF", MAKEWPARAM(0xFFFF, 0xFFFF), reinterpret_cast<LPARAM>(&mainRect)},
      {"inverted rectangle", MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&inverted)},
  };
  std::string typed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PostMessageA(main, WM_DPICHANGED, c.wp, c.lp);
    // Posted messages are taken in order: once this character shows, the change was handled.
    typed += static_cast<char>('1' + typed.size());
    ASSERT_TRUE(PostMessageA(edit, WM_CHAR, typed.back(), 1)) << "the program is gone";
    ASSERT_TRUE(WaitUntil([&] { return WindowText(edit) == typed || !program.process().Running(); }));
    ASSERT_TRUE(program.process().Running()) << "the program died";
    RECT now;
    GetWindowRect(main, &now);
    EXPECT_TRUE(EqualRect(&now, &window)) << now.left << "," << now.top << " " << now.right - now.left << "x"
                                          << now.bottom - now.top;
    for (const Placed& p : controls) {
      RECT r;
      GetWindowRect(p.window, &r);
      EXPECT_FALSE(IsRectEmpty(&r)) << ClassOf(p.window) << " has no room";
      EXPECT_TRUE(EqualRect(&r, &p.rect)) << ClassOf(p.window) << " moved";
    }
  }
  const SIZE_T memoryAfter = WorkingSet(program.process().handle());
  EXPECT_LT(memoryAfter, memoryBefore + 64u * 1024 * 1024) << memoryBefore << " -> " << memoryAfter;
}

}  // namespace
}  // namespace zt::test
