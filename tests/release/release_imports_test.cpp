// The functions the shipped binaries import, read from their import tables as the loader and
// a virus scanner read them. A program that writes a hidden library and loads it must not
// also import what debuggers and code injectors use.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <string>

#include "tests/support/win_test.h"

namespace {

// Every name imported by the PE image in bytes, as "library!function" with the library in
// capitals; empty when the image cannot be read.
std::set<std::string> ImportsOf(const std::string& image) {
  std::set<std::string> names;
  auto at = [&](size_t offset, size_t size) -> const unsigned char* {
    return offset <= image.size() && size <= image.size() - offset
               ? reinterpret_cast<const unsigned char*>(image.data()) + offset
               : nullptr;
  };
  IMAGE_DOS_HEADER dos;
  if (!at(0, sizeof dos)) return names;
  std::memcpy(&dos, image.data(), sizeof dos);
  IMAGE_NT_HEADERS32 nt;
  const unsigned char* ntBytes = at(static_cast<size_t>(dos.e_lfanew), sizeof nt);
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || !ntBytes) return names;
  std::memcpy(&nt, ntBytes, sizeof nt);
  if (nt.Signature != IMAGE_NT_SIGNATURE || nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) return names;
  const size_t sectionsAt = static_cast<size_t>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                            nt.FileHeader.SizeOfOptionalHeader;
  // Relative virtual address to file offset, through the section that holds it.
  auto fileOffset = [&](DWORD rva) -> size_t {
    for (int i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER s;
      const unsigned char* b = at(sectionsAt + i * sizeof s, sizeof s);
      if (!b) break;
      std::memcpy(&s, b, sizeof s);
      DWORD size = s.Misc.VirtualSize ? s.Misc.VirtualSize : s.SizeOfRawData;
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size) return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return image.size();
  };
  auto text = [&](DWORD rva) {
    size_t o = fileOffset(rva);
    std::string s;
    while (o < image.size() && image[o]) s += image[o++];
    return s;
  };
  const IMAGE_DATA_DIRECTORY& dir = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (size_t d = fileOffset(dir.VirtualAddress);; d += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR desc;
    const unsigned char* b = at(d, sizeof desc);
    if (!b) break;
    std::memcpy(&desc, b, sizeof desc);
    if (!desc.Name) break;
    std::string library = text(desc.Name);
    for (char& c : library) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    DWORD thunks = desc.OriginalFirstThunk ? desc.OriginalFirstThunk : desc.FirstThunk;
    for (size_t t = fileOffset(thunks);; t += sizeof(DWORD)) {
      DWORD entry;
      const unsigned char* e = at(t, sizeof entry);
      if (!e) break;
      std::memcpy(&entry, e, sizeof entry);
      if (!entry) break;
      if (entry & IMAGE_ORDINAL_FLAG32) continue;
      names.insert(library + "!" + text(entry + offsetof(IMAGE_IMPORT_BY_NAME, Name)));
    }
  }
  return names;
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
