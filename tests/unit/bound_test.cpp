// Functions bound by name: binding once for good, the scoped test override, the fatal error
// box when a binding fails, and the program's own library while something holds its file.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/api.h"
#include "runtime/table_bindings.h"
#include "runtime/fatal.h"
#include "tests/support/fatal_box.h"
#include "tests/support/thread.h"
#include "tests/support/win_test.h"

using namespace zt;
using zt::test::ChildProcess;
using zt::test::TempDir;

namespace {

BOOL WINAPI RefusePost(HWND, UINT, WPARAM, LPARAM) { return 12345; }
BOOL WINAPI AnswerSeven(HWND, UINT, WPARAM, LPARAM) { return 7; }
UINT WINAPI DpiOf144(HWND) { return 144; }
UINT GetDpiForWindowAsSystem() {
  auto real = reinterpret_cast<UINT(WINAPI*)(HWND)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  return real ? real(GetDesktopWindow()) : 0;
}

}  // namespace

TEST(BoundFunction, BindsOnceAndKeepsTheAddress) {
  BoundFunction<decltype(&::GetTickCount), SystemTable> tick{"kernel32.dll", "GetTickCount"};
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
// on (the fatal path would end it here); a present function binds as any other. A test makes
// a present one absent, as on an older system, and gives it back.
TEST(BoundFunction, OptionalEntriesAnswerNullWhereTheSystemLacksThem) {
  using Fn = UINT(WINAPI*)(HWND);
  struct Case {
    const char* what;
    OptionalFunction<Fn> entry;
    bool present;
  } cases[] = {
      {"missing export", {"user32.dll", "ZtNoSuchExport"}, false},
      {"missing library", {"zt_no_such_library.dll", "GetDpiForWindow"}, false},
      {"present", {"user32.dll", "GetDpiForWindow"}, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int call = 0; call < 2; ++call) EXPECT_EQ(c.entry.Target() != nullptr, c.present);
    const UINT real = GetDpiForWindowAsSystem();
    EXPECT_EQ(c.entry.CallOr(7u, GetDesktopWindow()), c.present ? real : 7u);
  }
  void* real = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow"));
  EXPECT_EQ(reinterpret_cast<void*>(cases[2].entry.Target()), real);
  // The seam reaches optional calls too, both ways.
  {
    ScopedOverride guard(cases[0].entry, &DpiOf144);
    EXPECT_EQ(cases[0].entry.Target()(nullptr), 144u);
    ScopedOverride absent(cases[2].entry, nullptr);
    EXPECT_EQ(cases[2].entry.Target(), nullptr);
  }
  EXPECT_EQ(cases[0].entry.Target(), nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(cases[2].entry.Target()), real);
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
    test::ExpectFatalBox(child, std::string("无法找到指定DLL库文件“") + c.library + "”中的输出命令“" + c.function + "”");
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

namespace {

// The program's own library bound in a child process while its loads fail as given: the
// probe's log, its exit code, and how long after its start the error box came (0: none).
struct HeldLoad {
  std::vector<std::string> loads;  // "<flags> <path>" per load
  std::string attached;            // "attached <answer>" once bound
  bool boxShown = false;
  ULONGLONG boxAfter = 0;
  DWORD exitCode = 0;
  std::string folder;
  bool loaded = false;  // the library's own marker
};

HeldLoad RunHeldLoad(DWORD error, int failures, const char* loader) {
  HeldLoad r;
  TempDir dir;
  r.folder = dir.path();
  test::CopyFileOrFail(test::BinDir() + "\\bind_probe.exe", dir / "bind_probe.exe");
  test::CopyFileOrFail(test::BinDir() + "\\planted_skinlib.dll", dir / "SkinH_EL.dll");
  const ULONGLONG start = GetTickCount64();
  ChildProcess child(dir / "bind_probe.exe",
                     "load " + std::to_string(error) + " " + std::to_string(failures) + " " + loader + " \"" +
                         (dir / "loads.txt") + "\"",
                     dir.path());
  EXPECT_TRUE(child.started());
  // Either the probe ends by itself, bound, or it shows the box.
  for (;;) {
    if (child.WaitExit(5, &r.exitCode)) break;
    if (HWND box = FindWindowA("#32770", "错误")) {
      DWORD pid = 0;
      GetWindowThreadProcessId(box, &pid);
      if (pid != child.pid()) continue;
      r.boxShown = true;
      r.boxAfter = GetTickCount64() - start;
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      EXPECT_TRUE(child.WaitExit(10000, &r.exitCode));
      break;
    }
    if (GetTickCount64() - start > 30000) {
      ADD_FAILURE() << "neither bound nor a box";
      child.Kill();
      break;
    }
  }
  std::istringstream log(test::ReadFileBytes(dir / "loads.txt"));
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("load ", 0) == 0) r.loads.push_back(line.substr(5));
    else r.attached = line;
  }
  r.loaded = GetFileAttributesA((dir / "planted-skin-library-was-loaded").c_str()) != INVALID_FILE_ATTRIBUTES;
  return r;
}

}  // namespace

// A virus scanner opens a freshly written executable to scan it, and loading it fails while it
// holds the file: the program waits about two seconds for such an error to pass, and only for
// those two errors.
TEST(ProgramLibrary, LoadWaitsForAHeldFileThenBindsOrShowsTheBox) {
  for (DWORD error : {DWORD{ERROR_SHARING_VIOLATION}, DWORD{ERROR_ACCESS_DENIED}}) {
    SCOPED_TRACE(error);
    {
      SCOPED_TRACE("held for two loads");
      HeldLoad r = RunHeldLoad(error, 2, "new");
      EXPECT_FALSE(r.boxShown);
      EXPECT_EQ(r.exitCode, 0u);
      EXPECT_EQ(r.loads.size(), 3u);
      EXPECT_EQ(r.attached, "attached 1");
      EXPECT_TRUE(r.loaded);
    }
    {
      SCOPED_TRACE("held throughout");
      HeldLoad r = RunHeldLoad(error, -1, "new");
      EXPECT_TRUE(r.boxShown);
      EXPECT_GE(r.boxAfter, 2000u) << "the box only once the wait is over";
      EXPECT_GE(r.loads.size(), 2u);
      EXPECT_EQ(r.exitCode, 0xFFFFFFFFu);
      EXPECT_EQ(r.attached, "");
      EXPECT_FALSE(r.loaded);
    }
  }
  SCOPED_TRACE("another error");
  HeldLoad r = RunHeldLoad(ERROR_BAD_EXE_FORMAT, -1, "new");
  EXPECT_TRUE(r.boxShown);
  EXPECT_EQ(r.loads.size(), 1u) << "no wait for an error that does not pass by itself";
  EXPECT_EQ(r.exitCode, 0xFFFFFFFFu);
}

// By full path from the program's folder; its own imports from the system folder, or, where
// the loader lacks the search-folder flags (Windows 7 without its update), the altered search
// order that a library loaded by full path takes.
TEST(ProgramLibrary, LoadsByFullPathWithTheSearchTheLoaderKnows) {
  struct Case {
    const char* loader;
    DWORD flags;
  } cases[] = {{"new", LOAD_LIBRARY_SEARCH_SYSTEM32}, {"old", LOAD_WITH_ALTERED_SEARCH_PATH}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loader);
    HeldLoad r = RunHeldLoad(0, 0, c.loader);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_EQ(r.attached, "attached 1");
    ASSERT_EQ(r.loads.size(), 1u);
    std::ostringstream want;
    want << std::hex << c.flags << " " << r.folder << "\\SkinH_EL.dll";
    EXPECT_EQ(r.loads[0], want.str());
  }
}
