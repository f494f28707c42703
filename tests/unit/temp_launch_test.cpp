// The notice written when the program was started from a ".tmp" file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/temp_launch.h"
#include "app/temp_launch_name.h"
#include "base/handles.h"

using namespace zt::app;

TEST(TempLaunchName, SuffixRule) {
  struct Case {
    const char* name;
    bool matches;
  } cases[] = {
      {"setup.tmp", true},  {"X.TMP", true},      {"x.Tmp", true},      {".tmp", true},
      {"x.tmp.exe", false}, {"xtmp", false},      {"tmp", false},       {"", false},
      {".tm", false},       {"Zelvotap.exe", false},
      // 0xB0 starts a two-byte character: its second byte 'T' is not a capital letter.
      {"a\xB0TMP", false},  {"\xB0.tmp", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HasTempSuffix(c.name), c.matches) << c.name;
}

TEST(TempLaunchName, MappingNameIsFullWidth) {
  const unsigned char expected[] = {0xA3, 0xD6, 0xA3, 0xEF, 0xA3, 0xF2, 0xA3, 0xEE,
                                    0xA3, 0xE9, 0xA3, 0xF8, 0xA3, 0xAD, 0xA3, 0xCB};
  std::string name = TempLaunchMappingName();
  ASSERT_EQ(name.size(), sizeof expected);
  EXPECT_EQ(std::memcmp(name.data(), expected, sizeof expected), 0);
  EXPECT_EQ(name, "Ｖｏｒｎｉｘ－Ｋ");
}

namespace {

// How a starter names its mapping: an ANSI program passes the code page 936 bytes, which the
// system reads in its own code page; a Unicode program passes the name itself.
enum class Made { Ansi, Wide };

struct Mapping {
  zt::KernelHandle handle;
  zt::MappedView mapped;
  unsigned char* view = nullptr;
  explicit Mapping(DWORD size, const std::string& name = TempLaunchMappingName(), Made made = Made::Ansi) {
    if (made == Made::Ansi) {
      handle.reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str()));
    } else {
      wchar_t wide[64] = {};
      MultiByteToWideChar(936, 0, name.c_str(), -1, wide, 64);
      handle.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, wide));
    }
    mapped.reset(MapViewOfFile(handle.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    view = static_cast<unsigned char*>(mapped.get());
    if (view) std::memset(view, 0xAB, size);
  }
};

}  // namespace

// This program runs under both code pages (see the test list); the one it was started for is
// checked, so that the second run cannot silently be a copy of the first.
TEST(TempLaunch, RunsInTheSystemCodePageItWasStartedFor) {
  const char* expected = std::getenv("ZT_EXPECT_ACP");
  if (!expected) GTEST_SKIP() << "no code page named for this run";
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
}

// A starter made its mapping under the Unicode name, or as an ANSI program on this same
// system: either way, and on any system code page, it gets its three zero bytes.
TEST(TempLaunch, ZeroesFirstThreeBytesOnlyForATmpName) {
  for (Made made : {Made::Ansi, Made::Wide}) {
    SCOPED_TRACE(made == Made::Ansi ? "ANSI name" : "wide name");
    Mapping m(64, TempLaunchMappingName(), made);
    ASSERT_NE(m.view, nullptr);
    NotifyTempLaunchFor("Zelvotap.exe");
    EXPECT_EQ(m.view[0], 0xAB);

    NotifyTempLaunchFor("Zelvotap.TMP");
    EXPECT_EQ(m.view[0], 0);
    EXPECT_EQ(m.view[1], 0);
    EXPECT_EQ(m.view[2], 0);
    for (int i = 3; i < 64; ++i) ASSERT_EQ(m.view[i], 0xAB) << i;
  }
}

// Only the starter's own name is opened: near misses keep every byte, and the call returns.
TEST(TempLaunch, AMappingOfAnotherNameKeepsItsBytes) {
  const std::string fullWidth = TempLaunchMappingName();
  for (Made made : {Made::Ansi, Made::Wide}) {
    for (const std::string& other : {std::string("Vornix-K"), fullWidth.substr(0, fullWidth.size() - 2),
                                     fullWidth + "\xA3\xCB"}) {
      SCOPED_TRACE(other + (made == Made::Ansi ? " (ANSI)" : " (wide)"));
      Mapping m(64, other, made);
      ASSERT_NE(m.view, nullptr);
      NotifyTempLaunchFor("Zelvotap.tmp");
      for (int i = 0; i < 64; ++i) ASSERT_EQ(m.view[i], 0xAB) << i;
    }
  }
}
