// UTF-16 paths: where a path is split into folder and file, the folder as a current
// directory, and the prefixed form for paths past the plain limit.
#include <gtest/gtest.h>

#include <string>

#include "base/wide_path.h"

using namespace zt;

// The backslash at the split belongs to neither part: "C:\Zelvotap.exe" gives "C:" and
// "Zelvotap.exe", so a file in the root leaves a bare drive as its folder. Without a backslash the
// whole path is the file.
TEST(WidePath, SplitsAtTheLastBackslash) {
  struct Case {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* file;
  } cases[] = {
      {L"C:\\Tools\\Zelvotap.exe", L"C:\\Tools", L"Zelvotap.exe"},
      {L"C:\\Zelvotap.exe", L"C:", L"Zelvotap.exe"},  // root folder
      {L"\\\\server\\share\\tools\\z.exe", L"\\\\server\\share\\tools", L"z.exe"},
      {L"\\\\server\\share\\z.exe", L"\\\\server\\share", L"z.exe"},
      {L"C:\\Tools\\", L"C:\\Tools", L""},  // trailing separator
      {L"\\\\?\\C:\\Tools\\z.exe", L"\\\\?\\C:\\Tools", L"z.exe"},
      {L"\\\\?\\C:\\z.exe", L"\\\\?\\C:", L"z.exe"},
      {L"\\\\?\\UNC\\server\\share\\z.exe", L"\\\\?\\UNC\\server\\share", L"z.exe"},
      // 誠 and 乗 end in 0x5C in code page 936; as UTF-16 units they are no separator.
      {L"C:\\誠\\誠.exe", L"C:\\誠", L"誠.exe"},
      {L"C:\\a乗b\\a乗b.exe", L"C:\\a乗b", L"a乗b.exe"},
      {L"Zelvotap.exe", L"", L"Zelvotap.exe"},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    PathParts parts = SplitAtLastBackslash(c.path);
    EXPECT_EQ(std::wstring(parts.folder), c.folder) << testing::PrintToString(std::wstring(c.path));
    EXPECT_EQ(std::wstring(parts.file), c.file) << testing::PrintToString(std::wstring(c.path));
  }
}

// To Windows "C:" alone means the current directory of that drive, not its root, so the backslash
// lost in the split has to come back, with or without the prefix. Longer folders, shares and the
// empty string pass unchanged.
TEST(WidePath, BareDriveBecomesItsRoot) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* directory;
  } cases[] = {
      {L"C:", L"C:\\"},
      {L"\\\\?\\C:", L"\\\\?\\C:\\"},
      {L"C:\\Tools", L"C:\\Tools"},
      {L"\\\\server\\share", L"\\\\server\\share"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(AsDirectory(c.folder), c.directory);
}

TEST(WidePath, PrefixOnlyPastThePlainLimit) {
  const std::wstring fits = L"C:\\" + std::wstring(256, L'a');  // 259 units
  const std::wstring past = fits + L"b";                                          // 260 units
  const std::wstring uncPast = L"\\\\server\\share\\" + std::wstring(kPlainPathLimit, L'c');
  const std::wstring relativePast = std::wstring(kPlainPathLimit, L'r');
  struct Case {
    std::wstring path;
    std::wstring expected;
  } cases[] = {
      {L"C:\\Tools\\SkinH_EL.dll", L"C:\\Tools\\SkinH_EL.dll"},
      {fits, fits},
      {past, L"\\\\?\\" + past},
      {uncPast, L"\\\\?\\UNC\\server\\share\\" + std::wstring(kPlainPathLimit, L'c')},
      {L"\\\\?\\" + past, L"\\\\?\\" + past},  // never twice
      {L"\\\\?\\UNC\\server\\share\\" + std::wstring(kPlainPathLimit, L'c'),
       L"\\\\?\\UNC\\server\\share\\" + std::wstring(kPlainPathLimit, L'c')},
      {relativePast, relativePast},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LongPath(c.path), c.expected) << c.path.size() << " units";
  }
  // Drive letters are A to Z in either case; the characters just outside them are none.
  const std::wstring rest = L":\\" + std::wstring(kPlainPathLimit, L'd');
  for (wchar_t drive : {L'A', L'Z', L'a', L'z'}) {
    EXPECT_EQ(LongPath(drive + rest), L"\\\\?\\" + (drive + rest)) << static_cast<char>(drive);
  }
  for (wchar_t notDrive : {L'@', L'[', L'`', L'{'}) {
    EXPECT_EQ(LongPath(notDrive + rest), notDrive + rest) << static_cast<char>(notDrive);
  }
}
