// Binds one function by name as the program does, then reports where it came from.
//   bind_probe missing-library   binds an export of a library that does not exist
//   bind_probe missing-export    binds a name kernel32 does not export
//   bind_probe system FILE       posts to itself through the bound PostMessageA and writes
//                                "real" to FILE when the real function delivered it
//   bind_probe load ERROR N old|new FILE
//                                binds SkinH_AttachRes from the program's folder while the
//                                load fails N times (-1: every time) with ERROR, as while a
//                                virus scanner holds the file; "old" as on a loader without the
//                                search-folder flags. Writes a line per load to FILE
//                                ("load <flags> <path>") and "attached <answer>" once bound.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "runtime/api.h"
#include "runtime/table_bindings.h"
#include "skinlib/attach_res.h"

namespace {
zt::BoundFunction<void(WINAPI*)(), zt::ProgramFolderTable> g_missingLibrary{"zt-no-such-library.dll", "Anything"};
zt::BoundFunction<void(WINAPI*)(), zt::SystemTable> g_missingExport{"kernel32.dll", "ZtNoSuchExport"};
zt::BoundFunction<zt::skinlib::AttachResFn, zt::ProgramFolderTable> g_skin{"SkinH_EL.dll", "SkinH_AttachRes"};

FILE* g_log = nullptr;
DWORD g_error = 0;
int g_failures = 0;

HMODULE WINAPI HeldLoad(LPCWSTR path, HANDLE file, DWORD flags) {
  std::fprintf(g_log, "load %lx %ls\n", static_cast<unsigned long>(flags), path);
  std::fflush(g_log);  // the fatal path ends the process without flushing
  if (g_failures != 0) {
    if (g_failures > 0) --g_failures;
    SetLastError(g_error);
    return nullptr;
  }
  return ::LoadLibraryExW(path, file, flags);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (!std::strcmp(mode, "missing-library")) g_missingLibrary();
  if (!std::strcmp(mode, "missing-export")) g_missingExport();
  if (!std::strcmp(mode, "system")) {
    HWND w = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    BOOL posted = zt::api::PostMessageA(w, WM_APP + 7, 1, 2);
    MSG msg;
    bool delivered = PeekMessageA(&msg, w, WM_APP + 7, WM_APP + 7, PM_REMOVE) && msg.lParam == 2;
    FILE* out = argc > 2 ? std::fopen(argv[2], "w") : nullptr;
    if (!out) return 4;
    std::fputs(posted && delivered ? "real" : "other", out);
    std::fclose(out);
    return 0;
  }
  if (!std::strcmp(mode, "load") && argc > 5) {
    g_error = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
    g_failures = std::atoi(argv[3]);
    g_log = std::fopen(argv[5], "wb");
    if (!g_log) return 4;
    zt::ScopedOverride held(zt::api::LoadLibraryExW, &HeldLoad);
    std::optional<zt::ScopedOverride<decltype(zt::api::optional::AddDllDirectory)::Pointer>> oldLoader;
    if (!std::strcmp(argv[4], "old")) oldLoader.emplace(zt::api::optional::AddDllDirectory, nullptr);
    std::fprintf(g_log, "attached %d\n", g_skin(nullptr, 0, "", 0, 0, 0));
    std::fclose(g_log);
    return 0;
  }
  return 3;
}
