// Start-up and shut-down of the program, in a probe process that runs the real start-up.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/fatal_box.h"
#include "tests/support/win_test.h"

using namespace zt::test;

namespace {

// The probe in a folder of its own: start-up writes the skin library beside it.
ChildProcess StartProbe(const TempDir& dir, const char* mode) {
  CopyFileOrFail(BinDir() + "\\program_probe.exe", dir / "program_probe.exe");
  return ChildProcess(dir / "program_probe.exe", mode, dir.path());
}

}  // namespace

TEST(Program, ListsAndIconsLiveThroughTheLoopAndAreReleasedOnceItEnds) {
  TempDir dir;
  ChildProcess probe = StartProbe(dir, "release");
  DWORD code = 99;
  ASSERT_TRUE(probe.WaitExit(30000, &code));
  EXPECT_EQ(code, 0u) << "20: not a normal end, 21: lists missing in the loop, 22: not released, "
                         "23: the window had no icon, 24: an icon outlived the window";
}

TEST(Program, AMainWindowThatCannotBeLoadedIsTheStartUpError) {
  TempDir dir;
  ChildProcess probe = StartProbe(dir, "load-fails");
  ExpectFatalBox(probe, "载入启动窗口失败");
}

// Started from elsewhere, the program works in its own folder, whatever the folder's name.
TEST(Program, WorksInTheFolderOfItsExecutable) {
  TempDir top;
  const std::wstring folder = top / std::wstring(L"한국어 Ölmühle");
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  CopyFileOrFail(BinDirW() + L"\\program_probe.exe", folder + L"\\誠.exe");
  const std::wstring report = top / std::wstring(L"directory.txt");
  ChildProcess probe(folder + L"\\誠.exe", L"run-directory \"" + report + L"\"", top.pathW());
  DWORD code = 99;
  ASSERT_TRUE(probe.WaitExit(30000, &code));
  EXPECT_EQ(code, 0u);
  const std::string bytes = ReadFileBytes(report);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)), folder);
}

// From start-up on, a bare library name is looked for in the system folder only: a library of
// that name beside the program (or in the current folder, or on PATH) is never loaded.
TEST(Program, LibrariesByBareNameComeFromTheSystemFolderOnly) {
  TempDir dir;
  CopyFileOrFail(BinDir() + "\\planted_user32.dll", dir / "zt-beside.dll");
  ChildProcess probe = StartProbe(dir, "bare-load zt-beside.dll");
  DWORD code = 99;
  ASSERT_TRUE(probe.WaitExit(30000, &code));
  EXPECT_EQ(code, 0u) << "30: the library beside the program was loaded, 31: not a normal end";
  EXPECT_EQ(GetFileAttributesA((dir / "planted-user32-was-loaded").c_str()), INVALID_FILE_ATTRIBUTES);
}
