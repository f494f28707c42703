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
  ExpectBindingFailure(p);
  EXPECT_EQ(GetFileAttributesA((dir + "\\SkinH_EL.dll").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace zt::test
