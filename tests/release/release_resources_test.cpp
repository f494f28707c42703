// What a user sees in Zelvotap.exe's file properties and what Windows reads from its manifest:
// the project's version everywhere, and the licence named beside the copyright.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/handles.h"
#include "tests/support/folders.h"
#include "tests/support/win_test.h"

namespace {

std::string ExePath() { return zt::test::BinDir() + "\\Zelvotap.exe"; }

struct Version {
  unsigned major = 0, minor = 0, patch = 0;
};

// Must find exactly three numbers. Fewer fail the check, but the test goes on with the parts not
// read left at 0.
Version ExpectedVersion() {
  Version v;
  EXPECT_EQ(std::sscanf(ZT_EXPECTED_VERSION, "%u.%u.%u", &v.major, &v.minor, &v.patch), 3);
  return v;
}

std::string SourceFile(const std::string& relative) {
  return zt::test::ReadFileBytes(zt::test::SourcePath(relative));
}

// The version block as Explorer reads it, strings looked up through its own translation.
class VersionInfo {
 public:
  // Failure of either call leaves data_ empty, which is what ok() tests. Check ok() before asking
  // for any value.
  explicit VersionInfo(const std::string& path) {
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
    if (size == 0) return;
    data_.resize(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data_.data())) data_.clear();
  }
  bool ok() const { return !data_.empty(); }

  // The pointer leads into data_, so it is good only while this object lives.
  const VS_FIXEDFILEINFO* Fixed() const {
    void* p = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(data_.data(), "\\", &p, &len) || len < sizeof(VS_FIXEDFILEINFO)) return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(p);
  }

  std::string String(const char* name) const {
    struct Translation {
      WORD language, code_page;
    };
    void* p = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(data_.data(), "\\VarFileInfo\\Translation", &p, &len) || len < sizeof(Translation))
      return "(no translation)";
    const auto* t = static_cast<const Translation*>(p);
    char key[128];
    // The key is built from the block's own first translation, in four hex digits each: language
    // 0x0804 with code page 0x04b0 gives \StringFileInfo\080404b0\FileVersion. The fallback texts
    // in brackets then show up in a failed comparison.
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", t->language, t->code_page, name);
    if (!VerQueryValueA(data_.data(), key, &p, &len) || len == 0) return "(missing)";
    return static_cast<const char*>(p);
  }

 private:
  mutable std::vector<char> data_;
};

TEST(ReleaseResources, FilePropertiesCarryTheProjectVersionAndTheLicence) {
  VersionInfo info(ExePath());
  ASSERT_TRUE(info.ok()) << "no version resource in " << ExePath();
  const Version v = ExpectedVersion();
  const VS_FIXEDFILEINFO* fixed = info.Fixed();
  ASSERT_NE(fixed, nullptr);
  // MAKELONG takes the low word first, so minor comes before major: 1.2.3 gives 0x00010002 here
  // and 0x00030000 in the LS half, whose low word, the fourth number, must be 0.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(v.minor, v.major));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, v.patch));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  for (const char* name : {"FileVersion", "ProductVersion"}) {
    EXPECT_EQ(info.String(name), ZT_EXPECTED_VERSION) << name;
  }

  const std::string licence = SourceFile("LICENSE");
  // The leading newline finds a line that begins with the word, not a mention within a sentence.
  // It is then cut off: a match at 11 and the next newline at 40 give the 28 characters from 12 to
  // 39.
  const size_t at = licence.find("\nCopyright ");
  ASSERT_NE(at, std::string::npos);
  const std::string copyright = licence.substr(at + 1, licence.find('\n', at + 1) - at - 1);
  const std::string legal = info.String("LegalCopyright");
  EXPECT_EQ(legal.rfind(copyright, 0), 0u) << legal;
  EXPECT_NE(legal.find("MIT License"), std::string::npos) << legal;
}

TEST(ReleaseResources, ManifestIdentityCarriesTheProjectVersion) {
  // Mapped as data, the program's code does not run. The manifest is copied out because its bytes
  // belong to the mapping.
  zt::Module exe(LoadLibraryExA(ExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(exe);
  std::string manifest;
  // Resource 1 is the manifest Windows applies when it starts a program. If any step fails, the
  // text stays empty and the search below stops the test.
  if (HRSRC r = FindResourceA(exe.get(), MAKEINTRESOURCEA(1), RT_MANIFEST)) {
    if (HGLOBAL g = LoadResource(exe.get(), r))
      manifest.assign(static_cast<const char*>(LockResource(g)), SizeofResource(exe.get(), r));
  }
  const size_t begin = manifest.find("<assemblyIdentity");
  ASSERT_NE(begin, std::string::npos) << manifest;
  // Cut at the end of the first identity element, so that the version of a dependency listed later
  // cannot satisfy the checks.
  const std::string identity = manifest.substr(begin, manifest.find("/>", begin) - begin);
  const Version v = ExpectedVersion();
  const std::string quad = "version=\"" + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                           std::to_string(v.patch) + ".0\"";
  EXPECT_NE(identity.find(quad), std::string::npos) << identity;
  EXPECT_NE(identity.find("name=\"Zelvotap\""), std::string::npos) << identity;
}

}  // namespace
