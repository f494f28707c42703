// The program in a folder it cannot write, prepared by readonly_folder.sh (a read-only bind
// mount or an immutable folder: Wine runs as root here and would ignore plain permissions).
// The library cannot be written beside it, so binding it fails: the error box, no main
// window, exit code -1, and no other library of that name is taken in its place.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/support/app_fixture.h"
#include "tests/support/win_test.h"

namespace zt::test {
namespace {

std::string ReadOnlyDir() {
  const char* folder = std::getenv("ZT_READONLY_DIR");
  return folder ? folder : "";
}

TEST(ReadOnlyFolder, LibraryCannotBeWrittenSoTheProgramEndsWithTheErrorBox) {
  const std::string dir = ReadOnlyDir();
  if (dir.empty()) GTEST_SKIP() << "run by readonly_folder.sh, which prepares the folder";
  ASSERT_NE(GetFileAttributesA((dir + "\\Zelvotap.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  {
    HANDLE probe = CreateFileA((dir + "\\probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << "the folder is writable";
  }

  ChildProcess p(dir + "\\Zelvotap.exe", "", dir);
  ExpectBindingFailure(p);
  EXPECT_EQ(GetFileAttributesA((dir + "\\SkinH_EL.dll").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A complete SkinH_EL.dll in a folder on PATH: a bare-name search would load it and run it with
// the program's rights. Only the program's own folder counts.
TEST(ReadOnlyFolder, ALibraryOfTheSameNameOnPathIsNeverLoaded) {
  const std::string dir = ReadOnlyDir();
  if (dir.empty()) GTEST_SKIP() << "run by readonly_folder.sh, which prepares the folder";
  TempDir planted;
  CopyFileOrFail(BinDir() + "\\planted_skinlib.dll", planted / "SkinH_EL.dll");
  char oldPath[32768] = {};
  GetEnvironmentVariableA("PATH", oldPath, sizeof oldPath);
  SetEnvironmentVariableA("PATH", (planted.path() + ";" + oldPath).c_str());
  ChildProcess p(dir + "\\Zelvotap.exe", "", dir);
  SetEnvironmentVariableA("PATH", oldPath);

  ExpectBindingFailure(p);
  EXPECT_EQ(GetFileAttributesA((planted / "planted-skin-library-was-loaded").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the library on PATH was loaded";
}

}  // namespace
}  // namespace zt::test
