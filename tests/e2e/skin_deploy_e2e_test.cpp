// The skin library beside the real program: written once, hidden, and never touched again;
// a library that cannot be bound ends the program before its window is shown.
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/handles.h"
#include "tests/e2e/app_fixture.h"

using namespace zt::test;

namespace {

std::string BuiltLibrary() { return ReadFileBytes(BinDir() + "\\SkinH_EL.dll"); }

// Wine reports the archive bit on every file it has not been told otherwise about.
DWORD AttributesOf(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a == INVALID_FILE_ATTRIBUTES ? a : a & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE);
}

// The program in a folder prepared beforehand, started only once the folder is ready.
class PreparedProgram {
 public:
  PreparedProgram() { CopyFileOrFail(BinDir() + "\\Zelvotap.exe", dir_ / "Zelvotap.exe"); }
  const TempDir& dir() const { return dir_; }
  ChildProcess Start() { return ChildProcess(dir_ / "Zelvotap.exe", "", dir_.path()); }

 private:
  TempDir dir_;
};

}  // namespace

TEST(SkinDeployment, FirstRunWritesTheHiddenLibraryLaterRunsLeaveItAlone) {
  PreparedProgram program;
  std::string path = program.dir() / "SkinH_EL.dll";
  {
    ChildProcess first = program.Start();
    ASSERT_NE(WaitForTopWindow(first.pid(), nullptr, kMainCaption, 20000), nullptr);
    EXPECT_EQ(AttributesOf(path), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(ReadFileBytes(path), BuiltLibrary());
  }

  // Another file of the same name, still a working library: found, neither read nor rewritten.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::string changed = BuiltLibrary() + std::string(1000, '\x5A');
  WriteFileBytes(path, changed);
  FILETIME before{};
  {
    zt::KernelHandle h(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    GetFileTime(h.get(), nullptr, nullptr, &before);
  }
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
  ChildProcess second = program.Start();
  ASSERT_NE(WaitForTopWindow(second.pid(), nullptr, kMainCaption, 20000), nullptr);
  EXPECT_EQ(ReadFileBytes(path), changed);
  EXPECT_EQ(AttributesOf(path), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  FILETIME after{};
  {
    zt::KernelHandle h(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    GetFileTime(h.get(), nullptr, nullptr, &after);
  }
  EXPECT_EQ(CompareFileTime(&before, &after), 0);
  second.Kill();
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SkinDeployment, FolderOfTheLibrarysNameIsAFatalError) {
  PreparedProgram program;
  ASSERT_TRUE(CreateDirectoryA((program.dir() / "SkinH_EL.dll").c_str(), nullptr));
  ChildProcess p = program.Start();
  ExpectBindingFailure(p);
  EXPECT_EQ(GetFileAttributesA((program.dir() / "SkinH_EL.dll").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST(SkinDeployment, FileThatIsNoLibraryIsAFatalError) {
  PreparedProgram program;
  std::string path = program.dir() / "SkinH_EL.dll";
  WriteFileBytes(path, std::string(4096, 'x'));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
  ChildProcess p = program.Start();
  ExpectBindingFailure(p);
  EXPECT_EQ(ReadFileBytes(path), std::string(4096, 'x'));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A library that loads but lacks the function: the same box.
TEST(SkinDeployment, LibraryWithoutTheExportIsAFatalError) {
  PreparedProgram program;
  CopyFileOrFail(BinDir() + "\\planted_user32.dll", program.dir() / "SkinH_EL.dll");
  ChildProcess p = program.Start();
  ExpectBindingFailure(p);
}
