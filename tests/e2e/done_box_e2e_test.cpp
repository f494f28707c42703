// The 完成 box answered as a user answers it, with the keyboard: once it has gone, the main
// window is active again and its keys work, as after any dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/app_fixture.h"
#include "tests/support/keys.h"

namespace zt::test {
namespace {

// A run of one second, Enter in the box, then Esc, which closes the window when it has the
// keyboard; the program ends as a closed window ends it.
// The program's window in front, a run of one second begun with 设置, and its 完成 box come.
void RunOneSecondToTheBox(RunningProgram& program, HWND& main, HWND& box) {
  main = program.WaitForMainWindow();
  ASSERT_TRUE(main) << "no main window";
  ASSERT_TRUE(BringToFront(main));
  StartButtonRun(main, "1");
  box = WaitForTopWindow(program.process().pid(), "#32770", "提示", 10000);
  ASSERT_TRUE(box) << "no 完成 box";
}

TEST(DoneBox, AfterEnterInTheBoxEscClosesTheProgram) {
  RunningProgram program;
  HWND main = nullptr, box = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunOneSecondToTheBox(program, main, box));
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box; }, 5000)) << "the box is not in front";
  ASSERT_TRUE(WaitForSettledKeyboard());
  ASSERT_TRUE(PressUntil(VK_RETURN, [&] { return !IsWindow(box); }, 10000)) << "Enter did not answer the box";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5000)) << "the window is not active again";
  ASSERT_TRUE(WaitForSettledKeyboard());
  DWORD code = 1;
  EXPECT_TRUE(PressUntil(VK_ESCAPE, [&] { return program.process().WaitExit(0, &code); }, 10000))
      << "Esc after the box did not close the program";
  EXPECT_EQ(code, 0u);
}


// Answered while another program's window is in front, the box leaves that window in front: the
// window is given back only to a user who was in the box.
TEST(DoneBox, AnsweredBehindAnotherProgramsWindowItTakesNoFocus) {
  RunningProgram program;
  HWND main = nullptr, box = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunOneSecondToTheBox(program, main, box));
  HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(other);
  ASSERT_TRUE(BringToFront(other));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10000)) << "the box was not answered";
  // The program's thread has come back from the box once it answers a message again.
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer));
  EXPECT_EQ(GetForegroundWindow(), other) << "the program took the foreground from another program";
  DestroyWindow(other);
}

}  // namespace
}  // namespace zt::test
