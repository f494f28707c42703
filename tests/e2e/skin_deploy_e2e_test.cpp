// The skin library beside the real program: written once, hidden, and never touched again,
// whatever the folder is called and however deep it lies; a library that cannot be bound ends
// the program before its window is shown.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/handles.h"
#include "tests/support/app_fixture.h"
#include "tests/support/folders.h"

using namespace zt::test;

namespace {

std::string BuiltLibrary() { return ReadFileBytes(BinDir() + "\\SkinH_EL.dll"); }

// Wine reports the archive bit on every file it has not been told otherwise about.
DWORD AttributesOf(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a == INVALID_FILE_ATTRIBUTES ? a : a & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE);
}

DWORD AttributesOf(const std::wstring& path) {
  DWORD a = GetFileAttributesW(Extended(path).c_str());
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
  // The box as the system draws it, for people to look at.
  ExpectBindingFailure(p, [](HWND box) { SaveBmp(CaptureWindow(box), ShotPath("fatal-box")); });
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

namespace {

// Every entry below a folder, hidden ones too, as paths relative to it; folders end in a backslash.
void CollectTree(const std::wstring& root, const std::wstring& relative, std::vector<std::wstring>& out) {
  WIN32_FIND_DATAW fd;
  zt::FindHandle h(FindFirstFileW(Extended(root + relative + L"*").c_str(), &fd));
  if (!h) return;
  do {
    std::wstring name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out.push_back(relative + name + L"\\");
      CollectTree(root, relative + name + L"\\", out);
    } else {
      out.push_back(relative + name);
    }
  } while (FindNextFileW(h.get(), &fd));
}

std::vector<std::wstring> TreeOf(const std::wstring& root) {
  std::vector<std::wstring> out;
  CollectTree(root + L"\\", L"", out);
  std::sort(out.begin(), out.end());
  return out;
}

// Where the process loaded its skin library from; empty when it has none loaded.
std::wstring LoadedSkinLibrary(DWORD pid) {
  zt::KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
  if (!process) return {};
  HMODULE modules[512];
  DWORD bytes = 0;
  std::wstring found;
  if (EnumProcessModules(process.get(), modules, sizeof modules, &bytes)) {
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && found.empty(); ++i) {
      std::wstring path(32768, L'\0');
      path.resize(GetModuleFileNameExW(process.get(), modules[i], path.data(), static_cast<DWORD>(path.size())));
      std::wstring file = path.substr(path.rfind(L'\\') + 1);
      if (CompareStringOrdinal(file.c_str(), -1, L"SkinH_EL.dll", -1, TRUE) == CSTR_EQUAL) found = path;
    }
  }
  return found;
}

// The skin gives every window it draws a window region (rounded top corners); a window without
// one was left as the system draws it.
bool WearsSkin(HWND w) {
  zt::Region rgn(CreateRectRgn(0, 0, 0, 0));
  return WaitUntil([&] { return GetWindowRgn(w, rgn.get()) != ERROR; }, 5000);
}

bool SamePath(std::wstring a, std::wstring b) {
  for (std::wstring* p : {&a, &b}) {
    if (p->rfind(L"\\\\?\\", 0) == 0) p->erase(0, 4);
  }
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Nested folders below `top` whose full path is `length` units long (no one name may pass
// 255 bytes on the host's file system).
std::wstring DeepFolderName(const std::wstring& top, size_t length) {
  size_t need = length - top.size();  // each level costs its backslash and its name
  size_t levels = (need + 100) / 101;
  std::wstring relative;
  for (size_t i = 0; i < levels; ++i) {
    size_t left = need - relative.size();
    size_t name = left / (levels - i) - 1;
    relative += L"\\长" + std::wstring(name - 1, static_cast<wchar_t>(L'a' + i));
  }
  return relative.substr(1);
}

void MakeFolders(const std::wstring& top, const std::wstring& relative) {
  std::wstring path = top;
  size_t from = 0;
  while (from < relative.size()) {
    size_t end = relative.find(L'\\', from);
    if (end == std::wstring::npos) end = relative.size();
    path += L"\\" + relative.substr(from, end - from);
    ASSERT_TRUE(CreateDirectoryW(Extended(path).c_str(), nullptr)) << Narrow(path);
    from = end + 1;
  }
}

}  // namespace

// Copied into a fresh folder and started there: the window appears, the library is written
// beside the exe and loaded from there, nothing else is written anywhere, and closing gives
// exit code 0. A damaged library placed there beforehand is the one the program looks at.
TEST(SkinDeployment, WorksFromFoldersOfAnyNameAndLength) {
  struct Placement {
    const char* label;
    std::wstring folder;  // below the fresh folder, levels separated by backslashes
    size_t folderLength;  // when not 0: nested folders making the full path this long
    std::wstring exe;
    bool damagedLibrary;  // a 100-byte file of the library's name beside the exe
  } rows[] = {
      {"exe name ending in 0x5C", L"", 0, L"誠.exe", false},
      {"0x5C inside the exe name", L"", 0, L"a乗b.exe", false},
      {"Chinese folder with a space", L"中文 目录", 0, L"Zelvotap.exe", false},
      {"Hangul and umlauts", L"한국어 Ölmühle", 0, L"Zelvotap.exe", false},
      // The library's path passes the plain limit while the exe's still fits it: Wine's
      // CreateProcessW starts nothing longer.
      {"folder of 252 units", L"", 252, L"z.exe", false},
      {"damaged library beside 誠.exe", L"", 0, L"誠.exe", true},
  };
  const std::string damaged(100, 'j');
  for (const Placement& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir top;
    std::wstring relative = row.folderLength ? DeepFolderName(top.pathW(), row.folderLength) : row.folder;
    ASSERT_NO_FATAL_FAILURE(MakeFolders(top.pathW(), relative));
    const std::wstring folder = relative.empty() ? top.pathW() : top / relative;
    if (row.folderLength) {
      ASSERT_EQ(folder.size(), row.folderLength);
    }
    const std::wstring exe = folder + L"\\" + row.exe;
    const std::wstring library = folder + L"\\SkinH_EL.dll";
    ASSERT_NO_FATAL_FAILURE(CopyFileOrFail(BinDirW() + L"\\Zelvotap.exe", exe));
    if (row.damagedLibrary) {
      ASSERT_NO_FATAL_FAILURE(WriteFileBytes(library, damaged));
    }
    const std::vector<std::wstring> before = TreeOf(top.pathW());

    ChildProcess p(exe, L"", folder);
    ASSERT_TRUE(p.started()) << Narrow(exe);
    if (row.damagedLibrary) {
      ExpectBindingFailure(p);
      EXPECT_EQ(ReadFileBytes(library), damaged);
      EXPECT_EQ(TreeOf(top.pathW()), before);
      continue;
    }
    HWND main = WaitForTopWindow(p.pid(), nullptr, kMainCaption, 20000);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WearsSkin(main));
    std::vector<std::wstring> expected = before;
    expected.push_back(library.substr(top.pathW().size() + 1));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TreeOf(top.pathW()), expected);
    EXPECT_EQ(AttributesOf(library), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(ReadFileBytes(library) == BuiltLibrary()) << ReadFileBytes(library).size() << " bytes";
    std::wstring loaded = LoadedSkinLibrary(p.pid());
    EXPECT_TRUE(SamePath(loaded, library)) << Narrow(loaded);

    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(p.WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(TreeOf(top.pathW()), expected);
  }
}

namespace {

// Copies of the program made to start at one moment: created suspended, then let go together.
class SimultaneousCopies {
 public:
  SimultaneousCopies(const std::wstring& exe, const std::wstring& folder, int count) {
    for (int i = 0; i < count; ++i) {
      STARTUPINFOW si{};
      si.cb = sizeof si;
      PROCESS_INFORMATION pi{};
      std::wstring line = L"\"" + exe + L"\"";
      if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                          folder.c_str(), &si, &pi)) {
        continue;
      }
      copies_.push_back({zt::KernelHandle(pi.hProcess), zt::KernelHandle(pi.hThread), pi.dwProcessId});
    }
    for (Copy& c : copies_) ResumeThread(c.thread.get());
  }
  ~SimultaneousCopies() {
    for (Copy& c : copies_) {
      TerminateProcess(c.process.get(), 1);
      WaitForSingleObject(c.process.get(), 10000);
    }
  }
  SimultaneousCopies(const SimultaneousCopies&) = delete;
  SimultaneousCopies& operator=(const SimultaneousCopies&) = delete;

  std::vector<DWORD> pids() const {
    std::vector<DWORD> out;
    for (const Copy& c : copies_) out.push_back(c.pid);
    return out;
  }

 private:
  struct Copy {
    zt::KernelHandle process, thread;
    DWORD pid;
  };
  std::vector<Copy> copies_;
};

}  // namespace

// Sixteen copies started at the same moment from a folder that holds only the exe: each finds
// no library and writes its own, and none may meet another's half-written file under the
// library's name. Every copy shows its window with the skin, and one whole library remains,
// hidden, with nothing else left beside it.
TEST(SkinDeployment, CopiesStartedAtOnceAllGetTheSkinAndLeaveOneWholeLibrary) {
  PreparedProgram program;
  const std::wstring folder = Widen(program.dir().path());
  constexpr int kCopies = 16;
  SimultaneousCopies copies(folder + L"\\Zelvotap.exe", folder, kCopies);
  const std::vector<DWORD> pids = copies.pids();
  ASSERT_EQ(pids.size(), static_cast<size_t>(kCopies));
  for (DWORD pid : pids) {
    SCOPED_TRACE(pid);
    HWND main = WaitForTopWindow(pid, nullptr, kMainCaption, 60000);
    ASSERT_NE(main, nullptr) << "no window, or the error box: " << WindowText(WaitForTopWindow(pid, "#32770", nullptr, 1));
    EXPECT_TRUE(WearsSkin(main));
  }
  EXPECT_EQ(TreeOf(folder), (std::vector<std::wstring>{L"SkinH_EL.dll", L"Zelvotap.exe"}));
  const std::string library = program.dir() / "SkinH_EL.dll";
  EXPECT_EQ(AttributesOf(library), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(ReadFileBytes(library) == BuiltLibrary()) << ReadFileBytes(library).size() << " bytes";
}
