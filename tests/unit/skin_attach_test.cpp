// Attaching a built-in skin: what reaches the skin library, and the built-in data itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/wide_path.h"

#include "runtime/api.h"
#include "skin/builtin_data.h"
#include "skin/skin_attach.h"
#include "tests/support/folders.h"
#include "tests/support/win_test.h"

using namespace zt;

namespace {

// The bytes are copied during the call, since the caller's buffer need not outlive it; address is
// kept for comparison only and must not be read through.
struct AttachCall {
  const void* address;
  int length;
  std::string bytes;
  std::string text;
  int a, b, c;
};
// Global because the replacement is a plain function with nowhere else to put its records; each
// round of a test clears it first.
std::vector<AttachCall> g_calls;

int WINAPI RecordAttach(const void* skin, int length, const char* text, int a, int b, int c) {
  // A null text is written as "(null)", so that it cannot pass for the empty string the tests
  // expect.
  AttachCall call{skin, length, {}, text ? text : "(null)", a, b, c};
  if (skin) call.bytes.assign(static_cast<const char*>(skin), static_cast<size_t>(length));
  g_calls.push_back(call);
  return 1;
}

std::string SourceFile(const std::string& relative) {
  return test::ReadFileBytes(test::SourcePath(relative));
}

// Pads to two digits: 1 gives "skins/01.she", 15 gives "skins/15.she".
std::string SkinFileName(int n) { return (n < 10 ? "skins/0" : "skins/") + std::to_string(n) + ".she"; }

}  // namespace

TEST(AttachBuiltInSkin, NumbersOutsideTheTablePassNoSkin) {
  ScopedOverride guard(api::SkinH_AttachRes, &RecordAttach);
  // Zero and a negative number lie below the table, 34 is the first past its end. The library is
  // still called once for each, with a null skin.
  for (int n : {0, -1, 34, 1000}) {
    SCOPED_TRACE(n);
    g_calls.clear();
    AttachBuiltInSkin(n);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].address, nullptr);
    EXPECT_EQ(g_calls[0].length, 0);
    EXPECT_EQ(g_calls[0].text, "");
    EXPECT_EQ(g_calls[0].a, 0);
    EXPECT_EQ(g_calls[0].b, 0);
    EXPECT_EQ(g_calls[0].c, 0);
  }
}

TEST(AttachBuiltInSkin, PassesAPrivateCopyOfTheWholeSkin) {
  ScopedOverride guard(api::SkinH_AttachRes, &RecordAttach);
  // The first skin, one from the middle and the last.
  for (int n : {1, 15, 33}) {
    SCOPED_TRACE(n);
    g_calls.clear();
    AttachBuiltInSkin(n);
    ASSERT_EQ(g_calls.size(), 1u);
    const AttachCall& call = g_calls[0];
    std::string file = SourceFile(SkinFileName(n));
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(call.length, static_cast<int>(file.size()));
    EXPECT_EQ(call.bytes, file);
    EXPECT_NE(call.address, BuiltInSkin(n).data);  // not the resource itself
    EXPECT_EQ(call.text, "");
    // The OR is zero only if all three arguments are.
    EXPECT_EQ(call.a | call.b | call.c, 0);
  }
}

TEST(BuiltInData, CarriesTheLibraryAndEverySkinByteForByte) {
  for (int n = 1; n <= kSkinCount; ++n) {
    BuiltInBytes skin = BuiltInSkin(n);
    ASSERT_NE(skin.data, nullptr) << n;
    // Built with an explicit size, so zero bytes inside the data are compared too.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(skin.data), skin.size), SourceFile(SkinFileName(n))) << n;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(skin.data), 4), ".SHE") << n;
  }
  BuiltInBytes lib = BuiltInSkinLibrary();
  ASSERT_NE(lib.data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lib.data), lib.size),
            test::ReadFileBytes(test::BinDir() + "\\SkinH_EL.dll"));
  // Numbers start at 1, so 0 and 34 are the nearest ones on either side that have no data.
  EXPECT_EQ(BuiltInSkin(0).data, nullptr);
  EXPECT_EQ(BuiltInSkin(34).data, nullptr);
}

namespace {

std::vector<std::wstring> g_createdPaths;
HANDLE WINAPI RecordCreate(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition,
                           DWORD flags, HANDLE tmpl) {
  // Noted and then passed on, so the file is really created and can be examined afterwards.
  g_createdPaths.push_back(path);
  return ::CreateFileW(path, access, share, sa, disposition, flags, tmpl);
}

// A disk that fills up half-way through the library.
BOOL WINAPI WriteHalf(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  ::WriteFile(file, data, size / 2, written, overlapped);
  // Set after the real write, which could otherwise replace the error. Half the bytes are on disk
  // by now, so there is a partial file to clean up.
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

// The archive bit is masked out because Windows sets it on newly written files by itself. A
// missing file still cannot match: its all-ones result stays far from any single attribute.
DWORD AttributesOf(const std::wstring& path) {
  return GetFileAttributesW(test::Extended(path).c_str()) & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE);
}

// Names in a folder, hidden ones too.
std::vector<std::wstring> NamesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(test::Extended(folder + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::wstring(fd.cFileName) != L"." && std::wstring(fd.cFileName) != L"..") names.push_back(fd.cFileName);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return names;
}

// Another copy of the program, started at the same moment, puts its library in place while
// this one is still writing its own.
std::wstring g_otherCopysLibrary;
const std::string kOtherCopysBytes = "the library another copy wrote";
BOOL WINAPI WriteWhileAnotherCopyFinishes(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED o) {
  test::WriteFileBytes(g_otherCopysLibrary, kOtherCopysBytes);
  return ::WriteFile(file, data, size, written, o);
}

}  // namespace

TEST(DeploySkinLibrary, ACutOffWriteLeavesNoFileBehind) {
  test::TempDir dir;
  const std::wstring folder = dir / std::wstring(L"한국어 Ölmühle");
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring path = folder + L"\\SkinH_EL.dll";
  {
    ScopedOverride guard(api::WriteFile, &WriteHalf);
    DeploySkinLibraryTo(path);
  }
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(NamesIn(folder).empty());  // nor any file it was written into
  DeploySkinLibraryTo(path);  // the next start writes it whole
  EXPECT_EQ(test::ReadFileBytes(path), test::ReadFileBytes(test::BinDir() + "\\SkinH_EL.dll"));
}

// Past the plain limit the file is reached through its prefixed form, so systems that hold
// plain paths to the limit still get it.
TEST(DeploySkinLibrary, ALibraryPathPastThePlainLimitIsWrittenThroughThePrefixedForm) {
  test::TempDir dir;
  std::wstring folder = dir.pathW();
  while (folder.size() + 13 < kPlainPathLimit) {
    folder += L"\\" + std::wstring(80, L'深');
    ASSERT_TRUE(CreateDirectoryW(test::Extended(folder).c_str(), nullptr));
  }
  const std::wstring path = folder + L"\\SkinH_EL.dll";
  g_createdPaths.clear();
  {
    ScopedOverride guard(api::CreateFileW, &RecordCreate);
    DeploySkinLibraryTo(path);
  }
  ASSERT_EQ(g_createdPaths.size(), 1u);
  EXPECT_EQ(g_createdPaths[0].rfind(L"\\\\?\\" + path + L".", 0), 0u);  // written beside it, then moved
  EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"SkinH_EL.dll"});
  EXPECT_EQ(AttributesOf(path), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(test::ReadFileBytes(path).size(), BuiltInSkinLibrary().size);
}

// The name goes to the first whole library: one that another copy has put there meanwhile is
// neither replaced nor made hidden, and this copy's own file is let go.
TEST(DeploySkinLibrary, ALibraryAnotherCopyPutInPlaceMeanwhileWins) {
  test::TempDir dir;
  const std::wstring path = dir / std::wstring(L"SkinH_EL.dll");
  g_otherCopysLibrary = path;
  {
    ScopedOverride guard(api::WriteFile, &WriteWhileAnotherCopyFinishes);
    DeploySkinLibraryTo(path);
  }
  EXPECT_EQ(test::ReadFileBytes(path), kOtherCopysBytes);
  EXPECT_EQ(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(NamesIn(dir.pathW()), std::vector<std::wstring>{L"SkinH_EL.dll"});
}
