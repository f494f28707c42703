// The launch notice into mappings of every kind a starter may have made under its name: the
// program writes its three bytes only where they can be written, and starts normally whatever
// it found.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/handles.h"
#include "tests/support/app_fixture.h"

using namespace zt::test;

namespace {

// "Vornix-K" in full-width forms, as a Unicode starter names it.
const wchar_t kNoticeName[] = L"\xFF36\xFF4F\xFF52\xFF4E\xFF49\xFF58\xFF0D\xFF2B";
constexpr unsigned char kFill = 0x5A;

// The starter's side: its mapping, its own view of it, and what that view held before.
struct Starter {
  zt::KernelHandle file;
  zt::KernelHandle mapping;
  zt::MappedView mapped;
  size_t watched = 0;  // bytes of the starter's view compared before and after
  std::string before;
  DWORD state = MEM_COMMIT;  // of the view's first page

  const unsigned char* bytes() const { return static_cast<const unsigned char*>(mapped.get()); }
  void Map(DWORD access) { mapped.reset(MapViewOfFile(mapping.get(), access, 0, 0, 0)); }
  void Watch(size_t size) {
    watched = mapped ? size : 0;
    before.assign(reinterpret_cast<const char*>(bytes()), watched);
  }
};

std::wstring SystemFile(const wchar_t* name) {
  wchar_t dir[MAX_PATH];
  GetSystemDirectoryW(dir, MAX_PATH);
  return std::wstring(dir) + L"\\" + name;
}

void MakeImage(Starter& s, const TempDir&) {
  s.file.reset(CreateFileW(SystemFile(L"notepad.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           0, nullptr));
  s.mapping.reset(CreateFileMappingW(s.file.get(), nullptr, PAGE_READONLY | SEC_IMAGE, 0, 0, kNoticeName));
  s.Map(FILE_MAP_READ);
  s.Watch(64);
}

// Reserved only: the view has no pages behind it until its maker commits them.
void MakeReserved(Starter& s, const TempDir&) {
  s.mapping.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_RESERVE, 0, 65536,
                                     kNoticeName));
  s.Map(FILE_MAP_READ);
  s.state = MEM_RESERVE;
}

// Of a file, so that its bytes are not all zero before the program could have zeroed them.
void MakeReadOnly(Starter& s, const TempDir& dir) {
  const std::string path = dir / "notice.bin";
  WriteFileBytes(path, std::string(4096, static_cast<char>(kFill)));
  s.file.reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  s.mapping.reset(CreateFileMappingW(s.file.get(), nullptr, PAGE_READONLY, 0, 0, kNoticeName));
  s.Map(FILE_MAP_READ);
  s.Watch(4096);
}

// Read-write memory of the given size; the starter's view reaches to the end of its last page.
void MakeReadWrite(Starter& s, DWORD size) {
  s.mapping.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, kNoticeName));
  s.Map(FILE_MAP_ALL_ACCESS);
  if (s.mapped) std::memset(s.mapped.get(), kFill, 4096);
  s.Watch(4096);
}

// The offsets where the starter's view differs from what it should hold, the first few.
std::string ChangedBytes(const Starter& s, const std::string& expected) {
  std::string changed;
  int shown = 0;
  for (size_t i = 0; i < s.watched && shown < 8; ++i) {
    if (s.bytes()[i] == static_cast<unsigned char>(expected[i])) continue;
    changed += std::to_string(i) + ":" + std::to_string(s.bytes()[i]) + " ";
    ++shown;
  }
  return changed;
}

struct Case {
  const char* kind;
  std::function<void(Starter&, const TempDir&)> make;
  bool notified;
};

// The program started from a ".tmp" file while the starter's mapping exists.
void StartBeside(const Case& c) {
  TempDir dir;
  Starter starter;
  c.make(starter, dir);
  ASSERT_TRUE(starter.mapping) << GetLastError();
  ASSERT_TRUE(starter.mapped) << GetLastError();

  RunningProgram program("Setup.tmp");
  const HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr) << "no window; running: " << program.process().Running();
  // The notice comes before the window: by now it is written or it never will be.
  std::string expected = starter.before;
  if (c.notified) expected.replace(0, 3, 3, '\0');
  EXPECT_EQ(ChangedBytes(starter, expected), "");
  // Nor were the pages of a reserved section committed to take it.
  MEMORY_BASIC_INFORMATION page{};
  VirtualQuery(starter.bytes(), &page, sizeof page);
  EXPECT_EQ(page.State, starter.state);

  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD code = 1;
  ASSERT_TRUE(program.process().WaitExit(10000, &code));
  EXPECT_EQ(code, 0u);
}

}  // namespace

TEST(LaunchNotice, WrittenOnlyWhereTheStartersMappingTakesItAndTheProgramStartsEitherWay) {
  const Case cases[] = {
      {"image section of notepad.exe", MakeImage, false},
      {"reserved, nothing committed", MakeReserved, false},
      {"read-only file", MakeReadOnly, false},
      // Its view is a whole page, committed and writable: the notice fits.
      {"1 byte", [](Starter& s, const TempDir&) { MakeReadWrite(s, 1); }, true},
      {"read-write 4 KiB", [](Starter& s, const TempDir&) { MakeReadWrite(s, 4096); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StartBeside(c);
  }
}
