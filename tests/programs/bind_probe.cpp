// Binds one function by name as the program does, then reports where it came from.
//   bind_probe missing-library   binds an export of a library that does not exist
//   bind_probe missing-export    binds a name kernel32 does not export
//   bind_probe system FILE       posts to itself through the bound PostMessageA and writes
//                                "real" to FILE when the real function delivered it
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "runtime/api.h"
#include "runtime/bound.h"

namespace {
zt::BoundFunction<void(WINAPI*)()> g_missingLibrary{"zt-no-such-library.dll", "Anything", zt::LibraryOrigin::ProgramFolder};
zt::BoundFunction<void(WINAPI*)()> g_missingExport{"kernel32.dll", "ZtNoSuchExport", zt::LibraryOrigin::System};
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
  return 3;
}
