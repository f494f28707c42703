// The functions the shipped binaries import and export, read from their tables as the loader
// and a virus scanner read them. A program that writes a hidden library and loads it must not
// also import what debuggers and code injectors use, and neither binary carries a way in for
// a test: no export but the library's one, no lookup of a name in its own host.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/support/win_test.h"

namespace {

// A PE image in bytes, read as the loader reads it; every read is bounds-checked.
class PeImage {
 public:
  explicit PeImage(const std::string& image) : image_(image) {
    IMAGE_DOS_HEADER dos;
    if (!at(0, sizeof dos)) return;
    std::memcpy(&dos, image.data(), sizeof dos);
    const unsigned char* ntBytes = at(static_cast<size_t>(dos.e_lfanew), sizeof nt_);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || !ntBytes) return;
    std::memcpy(&nt_, ntBytes, sizeof nt_);
    if (nt_.Signature != IMAGE_NT_SIGNATURE || nt_.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) return;
    sectionsAt_ = static_cast<size_t>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                  nt_.FileHeader.SizeOfOptionalHeader;
    valid_ = true;
  }
  bool valid() const { return valid_; }
  const unsigned char* at(size_t offset, size_t size) const {
    return offset <= image_.size() && size <= image_.size() - offset
               ? reinterpret_cast<const unsigned char*>(image_.data()) + offset
               : nullptr;
  }
  template <typename T>
  bool Read(size_t offset, T* out) const {
    const unsigned char* b = at(offset, sizeof *out);
    if (b) std::memcpy(out, b, sizeof *out);
    return b != nullptr;
  }
  const IMAGE_DATA_DIRECTORY& Directory(int index) const { return nt_.OptionalHeader.DataDirectory[index]; }
  // Relative virtual address to file offset, through the section that holds it.
  size_t FileOffset(DWORD rva) const {
    for (int i = 0; i < nt_.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER s;
      if (!Read(sectionsAt_ + i * sizeof s, &s)) break;
      DWORD size = s.Misc.VirtualSize ? s.Misc.VirtualSize : s.SizeOfRawData;
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size) return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return image_.size();
  }
  std::string Text(DWORD rva) const {
    size_t o = FileOffset(rva);
    std::string s;
    while (o < image_.size() && image_[o]) s += image_[o++];
    return s;
  }

 private:
  const std::string& image_;
  IMAGE_NT_HEADERS32 nt_{};
  size_t sectionsAt_ = 0;
  bool valid_ = false;
};

// Every name imported by the PE image in bytes, as "library!function" with the library in
// capitals; empty when the image cannot be read.
std::set<std::string> ImportsOf(const std::string& image) {
  std::set<std::string> names;
  PeImage pe(image);
  if (!pe.valid()) return names;
  const IMAGE_DATA_DIRECTORY& dir = pe.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  for (size_t d = pe.FileOffset(dir.VirtualAddress);; d += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR desc;
    if (!pe.Read(d, &desc) || !desc.Name) break;
    std::string library = pe.Text(desc.Name);
    for (char& c : library) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    DWORD thunks = desc.OriginalFirstThunk ? desc.OriginalFirstThunk : desc.FirstThunk;
    for (size_t t = pe.FileOffset(thunks);; t += sizeof(DWORD)) {
      DWORD entry;
      if (!pe.Read(t, &entry) || !entry) break;
      if (entry & IMAGE_ORDINAL_FLAG32) continue;
      names.insert(library + "!" + pe.Text(entry + offsetof(IMAGE_IMPORT_BY_NAME, Name)));
    }
  }
  return names;
}

// What the image exports: its names, and "#<ordinal>" for an export without a name.
struct Exports {
  bool read = false;
  std::set<std::string> names;
};
Exports ExportsOf(const std::string& image) {
  Exports e;
  PeImage pe(image);
  if (!pe.valid()) return e;
  e.read = true;
  const IMAGE_DATA_DIRECTORY& dir = pe.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  IMAGE_EXPORT_DIRECTORY exports;
  if (!dir.VirtualAddress || !pe.Read(pe.FileOffset(dir.VirtualAddress), &exports)) return e;
  for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
    DWORD name = 0;
    if (pe.Read(pe.FileOffset(exports.AddressOfNames) + i * sizeof name, &name)) e.names.insert(pe.Text(name));
  }
  for (DWORD i = exports.NumberOfNames; i < exports.NumberOfFunctions; ++i) {
    char ordinal[16];
    std::snprintf(ordinal, sizeof ordinal, "#%lu", static_cast<unsigned long>(exports.Base + i));
    e.names.insert(ordinal);
  }
  return e;
}

std::vector<std::string> ExecutablesIn(const std::string& folder) {
  std::vector<std::string> found;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*.exe").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return found;
  do found.push_back(fd.cFileName);
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return found;
}

// True when the bytes hold the name as a whole text of its own, as a lookup by name keeps it.
bool HoldsName(const std::string& bytes, const std::string& name) {
  std::string needle = name;
  needle.push_back('\0');
  for (size_t at = bytes.find(needle); at != std::string::npos; at = bytes.find(needle, at + 1)) {
    const char before = at ? bytes[at - 1] : '\0';
    const bool partOfAnother = (before >= 'A' && before <= 'Z') || (before >= 'a' && before <= 'z') ||
                               (before >= '0' && before <= '9') || before == '_';
    if (!partOfAnother) return true;
  }
  return false;
}

TEST(ReleaseImports, TheShippedBinariesImportNothingThatInspectsOrStopsThreadsOrProcesses) {
  static const char* const kUnwanted[] = {"SuspendThread",   "GetThreadContext",       "SetThreadContext",
                                          "OpenProcess",     "DuplicateHandle",        "SetProcessAffinityMask",
                                          "IsDebuggerPresent"};
  for (const char* binary : {"Zelvotap.exe", "SkinH_EL.dll"}) {
    SCOPED_TRACE(binary);
    const std::set<std::string> imports = ImportsOf(zt::test::ReadFileBytes(zt::test::BinDir() + "\\" + binary));
    // The reader itself is checked on a name both binaries need.
    ASSERT_EQ(imports.count("KERNEL32.DLL!GetProcAddress"), 1u) << imports.size() << " names read";
    for (const std::string& name : imports) {
      const std::string function = name.substr(name.find('!') + 1);
      for (const char* unwanted : kUnwanted) EXPECT_NE(function, unwanted) << name;
    }
  }
}

// A test hook in a shipped binary is a way in for anyone: the program exports nothing, the
// library nothing but the function the program calls.
TEST(ReleaseExports, TheProgramExportsNothingAndTheLibraryOnlyItsOneFunction) {
  struct Case {
    const char* binary;
    std::set<std::string> exports;
  } cases[] = {{"Zelvotap.exe", {}}, {"SkinH_EL.dll", {"SkinH_AttachRes"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binary);
    const Exports e = ExportsOf(zt::test::ReadFileBytes(zt::test::BinDir() + "\\" + c.binary));
    ASSERT_TRUE(e.read);
    EXPECT_EQ(e.names, c.exports);
  }
}

// A binary that asks its host process for a function by name (GetProcAddress on the
// executable) obeys whatever executable loads it: the hook of a test program today, anyone's
// tomorrow. Such a lookup keeps the name as a text of its own in the binary, so neither may
// hold a name that an executable of the build exports (the test programs and probes are the
// hosts that would answer), nor the name of the display scale's former hook.
TEST(ReleaseExports, NeitherBinaryLooksUpANameInItsHost) {
  std::set<std::string> hostNames{"ZtDpiFunctions"};
  const std::vector<std::string> hosts = ExecutablesIn(zt::test::BinDir());
  ASSERT_FALSE(hosts.empty());
  for (const std::string& host : hosts) {
    const Exports e = ExportsOf(zt::test::ReadFileBytes(zt::test::BinDir() + "\\" + host));
    hostNames.insert(e.names.begin(), e.names.end());
  }
  for (const char* binary : {"Zelvotap.exe", "SkinH_EL.dll"}) {
    SCOPED_TRACE(binary);
    const std::string bytes = zt::test::ReadFileBytes(zt::test::BinDir() + "\\" + binary);
    ASSERT_TRUE(HoldsName(bytes, "GetProcAddress")) << "the search itself, on a name both binaries hold";
    for (const std::string& name : hostNames) {
      if (name[0] == '#') continue;
      EXPECT_FALSE(HoldsName(bytes, name)) << "looks up " << name;
    }
  }
}

// Both binaries load on Windows 7 SP1 as it came, without the later updates: the loader refuses
// an image that imports one function its system lacks, before any code of ours runs. What a
// newer Windows adds is bound at run time, where its absence is an answer.
bool Windows7Lacks(const std::string& import) {
  // Libraries Windows 7 does not have, or not before an update: any import from one.
  static const char* const kNewerLibraries[] = {"SHCORE.DLL", "UCRTBASE.DLL", "API-MS-WIN-", "EXT-MS-WIN-"};
  static const char* const kNewerFunctions[] = {
      // kernel32: the search-folder functions came with an update to Windows 7; the rest with
      // Windows 8 and later.
      "SetDefaultDllDirectories", "AddDllDirectory", "RemoveDllDirectory", "GetSystemTimePreciseAsFileTime",
      "GetCurrentThreadStackLimits", "CreateFile2", "CopyFile2", "SetThreadInformation", "GetThreadInformation",
      "SetProcessMitigationPolicy", "GetProcessMitigationPolicy", "GetOverlappedResultEx", "PrefetchVirtualMemory",
      "InitializeSynchronizationBarrier", "EnterSynchronizationBarrier", "DeleteSynchronizationBarrier",
      "WaitOnAddress", "WakeByAddressSingle", "WakeByAddressAll", "SetThreadDescription", "GetThreadDescription",
      "GetFirmwareType", "GetCurrentPackageFullName", "CreateFileMappingFromApp", "MapViewOfFileFromApp",
      // user32: the per-monitor scale of Windows 8.1 and 10.
      "GetDpiForWindow", "GetDpiForSystem", "GetSystemDpiForProcess", "GetSystemMetricsForDpi",
      "SystemParametersInfoForDpi", "AdjustWindowRectExForDpi", "EnableNonClientDpiScaling",
      "SetProcessDpiAwarenessContext", "SetThreadDpiAwarenessContext", "GetThreadDpiAwarenessContext",
      "GetWindowDpiAwarenessContext", "GetAwarenessFromDpiAwarenessContext", "GetDpiFromDpiAwarenessContext",
      "AreDpiAwarenessContextsEqual", "IsValidDpiAwarenessContext", "LogicalToPhysicalPointForPerMonitorDPI",
      "PhysicalToLogicalPointForPerMonitorDPI", "SetThreadDpiHostingBehavior", "GetThreadDpiHostingBehavior",
      "GetWindowDpiHostingBehavior", "SetDialogDpiChangeBehavior", "GetDialogDpiChangeBehavior",
      "SetDialogControlDpiChangeBehavior", "GetDialogControlDpiChangeBehavior", "InheritWindowMonitor",
      "GetPointerType", "EnableMouseInPointer", "SetDisplayAutoRotationPreferences",
      // shcore (not there at all) and uxtheme.
      "GetDpiForMonitor", "SetProcessDpiAwareness", "GetProcessDpiAwareness", "GetScaleFactorForMonitor",
      "OpenThemeDataForDpi"};
  const size_t bang = import.find('!');
  for (const char* library : kNewerLibraries) {
    if (import.rfind(library, 0) == 0) return true;
  }
  for (const char* function : kNewerFunctions) {
    if (import.compare(bang + 1, std::string::npos, function) == 0) return true;
  }
  return false;
}

TEST(ReleaseImports, NeitherBinaryImportsWhatWindows7Lacks) {
  for (const char* binary : {"Zelvotap.exe", "SkinH_EL.dll"}) {
    const std::set<std::string> imports = ImportsOf(zt::test::ReadFileBytes(zt::test::BinDir() + "\\" + binary));
    ASSERT_FALSE(imports.empty()) << binary << ": no import read";
    std::string newer;
    for (const std::string& name : imports) {
      if (Windows7Lacks(name)) newer += name + " ";
    }
    EXPECT_EQ(newer, "") << binary;
  }
}

}  // namespace
