// The program in a folder it cannot write, prepared by readonly_folder.sh (a read-only bind
// mount or an immutable folder: Wine runs as root here and would ignore plain permissions).
// The library cannot be written beside it, so binding it fails: the error box, no main
// window, exit code -1.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/app_fixture.h"
#include "tests/support/win_test.h"

namespace zt::test {
namespace {

TEST(ReadOnlyFolder, LibraryCannotBeWrittenSoTheProgramEndsWithTheErrorBox) {
  const char* folder = std::getenv("ZT_READONLY_DIR");
  if (!folder) GTEST_SKIP() << "run by readonly_folder.sh, which prepares the folder";
  const std::string dir = folder;
  ASSERT_NE(GetFileAttributesA((dir + "\\Zelvotap.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  {
    HANDLE probe = CreateFileA((dir + "\\probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << "the folder is writable";
  }

  ChildProcess p(dir + "\\Zelvotap.exe", "", dir);
  HWND box = WaitForTopWindow(p.pid(), "#32770", "错误");
  ASSERT_NE(box, nullptr) << "no error box";
  char text[512] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  EXPECT_NE(std::string(text).find("无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachRes”"),
            std::string::npos)
      << text;
  for (HWND w : TopWindowsOf(p.pid())) {
    EXPECT_FALSE(IsWindowVisible(w) && WindowText(w) == kMainCaption) << "the main window was shown";
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  DWORD code = 0;
  ASSERT_TRUE(p.WaitExit(10000, &code));
  EXPECT_EQ(code, 0xFFFFFFFFu);
  EXPECT_EQ(GetFileAttributesA((dir + "\\SkinH_EL.dll").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace zt::test
