// Functions bound by name: binding once for good, the scoped test override, and the fatal
// error box when a binding fails.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <vector>

#include "runtime/api.h"
#include "runtime/bound.h"
#include "runtime/fatal.h"
#include "tests/support/thread.h"
#include "tests/support/win_test.h"

using namespace zt;
using zt::test::ChildProcess;
using zt::test::TempDir;

namespace {

BOOL WINAPI RefusePost(HWND, UINT, WPARAM, LPARAM) { return 12345; }
BOOL WINAPI AnswerSeven(HWND, UINT, WPARAM, LPARAM) { return 7; }
UINT WINAPI DpiOf144(HWND) { return 144; }

}  // namespace

TEST(BoundFunction, BindsOnceAndKeepsTheAddress) {
  BoundFunction<decltype(&::GetTickCount)> tick{"kernel32.dll", "GetTickCount", LibraryOrigin::System};
  EXPECT_EQ(tick.Entry().address.load(), nullptr);  // nothing happens before the first call
  std::vector<zt::test::Thread> threads;
  std::vector<void*> seen(8);
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = reinterpret_cast<void*>(tick.Target()); });
  for (auto& t : threads) t.join();
  for (void* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(reinterpret_cast<void*>(tick.Target()), reinterpret_cast<void*>(&::GetTickCount));
  EXPECT_GT(tick(), 0u);
}

TEST(BoundFunction, ScopedOverrideReplacesOneEntryAndRestoresIt) {
  {
    ScopedOverride guard(api::PostMessageA, &RefusePost);
    EXPECT_EQ(api::PostMessageA(nullptr, 0, 0, 0), 12345);
    {
      ScopedOverride inner(api::PostMessageA, &AnswerSeven);
      EXPECT_EQ(api::PostMessageA(nullptr, 0, 0, 0), 7);
    }
    EXPECT_EQ(api::PostMessageA(nullptr, 0, 0, 0), 12345);
  }
  EXPECT_NE(api::PostMessageA(HWND(-1), WM_NULL, 0, 0), 12345);
}

// Functions that older systems lack: a miss answers null, with no box, and the process goes
// on (the fatal path would end it here); a present function binds as any other.
TEST(BoundFunction, OptionalEntriesAnswerNullWhereTheSystemLacksThem) {
  using Fn = UINT(WINAPI*)(HWND);
  struct Case {
    const char* what;
    BoundFunction<Fn> entry;
    bool present;
  } cases[] = {
      {"missing export", {"user32.dll", "ZtNoSuchExport", LibraryOrigin::System}, false},
      {"missing library", {"zt_no_such_library.dll", "GetDpiForWindow", LibraryOrigin::System}, false},
      {"present", {"user32.dll", "GetDpiForWindow", LibraryOrigin::System}, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int call = 0; call < 2; ++call) EXPECT_EQ(c.entry.TryTarget() != nullptr, c.present);
  }
  EXPECT_EQ(reinterpret_cast<void*>(cases[2].entry.TryTarget()),
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  // The seam reaches optional calls too.
  ScopedOverride guard(cases[0].entry, &DpiOf144);
  EXPECT_EQ(cases[0].entry.TryTarget()(nullptr), 144u);
}

TEST(FatalError, TextLayout) {
  EXPECT_EQ(FatalErrorText("载入启动窗口失败"), "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n");
}

// In a child process: the box, its exact text, and exit code -1 once it is closed.
TEST(FatalError, FailedBindingShowsTheBoxAndEndsWithMinusOne) {
  struct Case {
    const char* mode;
    const char* library;
    const char* function;
  } cases[] = {{"missing-library", "zt-no-such-library.dll", "Anything"},
               {"missing-export", "kernel32.dll", "ZtNoSuchExport"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ChildProcess child(test::BinDir() + "\\bind_probe.exe", c.mode);
    ASSERT_TRUE(child.started());
    HWND box = test::WaitForTopWindow(child.pid(), "#32770", "错误");
    ASSERT_NE(box, nullptr);
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    std::string expected = std::string("运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“") + c.library +
                           "”中的输出命令“" + c.function + "”\r\n";
    // The box may show its trailing line break or not; the text it was given is what counts.
    std::string shown = text;
    EXPECT_EQ(shown, expected.substr(0, shown.size()));
    EXPECT_GE(shown.size(), expected.size() - 2);
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 0;
    ASSERT_TRUE(child.WaitExit(10000, &code));
    EXPECT_EQ(code, 0xFFFFFFFFu);
  }
}

// A Windows library comes from the system folder, never from the program's folder.
TEST(BoundFunction, PlantedSystemLibraryBesideTheProgramIsNeverLoaded) {
  TempDir dir;
  test::CopyFileOrFail(test::BinDir() + "\\bind_probe.exe", dir / "bind_probe.exe");
  test::CopyFileOrFail(test::BinDir() + "\\planted_user32.dll", dir / "user32.dll");
  ChildProcess child(dir / "bind_probe.exe", "system \"" + (dir / "bound.txt") + "\"", dir.path());
  DWORD code = 1;
  ASSERT_TRUE(child.WaitExit(15000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(test::ReadFileBytes(dir / "bound.txt"), "real");
  EXPECT_EQ(GetFileAttributesA((dir / "planted-user32-was-loaded").c_str()), INVALID_FILE_ATTRIBUTES);
}
