// For the benchmark only: the program that notes when each step of its start-up happens, from
// the process's creation to its first paint, in start_steps.txt beside it (microseconds since
// creation, one step a line). The notes are taken where the program calls out anyway: the
// late-bound entries it passes through (replaced for the life of the process, as a test
// would), a thread hook for the main window's creation and its activation, and a message hook
// for its first WM_PAINT. Set up as the process starts, before WinMain.
#include <windows.h>

#include <tlhelp32.h>

#include <optional>
#include <string>

#include "runtime/api.h"
#include "skin/skin_attach.h"

namespace {

enum Step {
  kStatic,         // the exe and its imports loaded, the runtime up
  kRunProgram,     // WinMain reached the program
  kScale,          // the classes registered, the system's scale asked for (Wine's driver up)
  kWindowCreate,   // CreateWindowEx of the main window
  kContrast,       // its state made (fonts), the high-contrast setting asked for
  kSnapshot,       // the controls made, the created event looks for the target's process
  kWindows,        // ... and its window
  kHotkeys,        // the hotkeys registered
  kDeploy,         // the controls made, the created event looks for the library
  kAttachStart,    // the library written (first runs) or found, the skin handed to it
  kLoadStart,      // its first call binds it: the library's load
  kLoadEnd,
  kAttachEnd,      // the library's attach returned
  kActivate,       // the main window shown and activated
  kPaint,          // its first WM_PAINT taken from the queue
  kPainted,        // the next message asked for after it
  kSteps
};
const char* const kNames[kSteps] = {"static", "run",     "scale",   "create", "contrast",
                                    "snapshot", "windows", "hotkeys", "deploy", "attach", "load",
                                    "loaded", "attached", "activate", "paint",  "painted"};

ULONGLONG g_created = 0;
long long g_at[kSteps];
HWND g_main = nullptr;
HHOOK g_cbt = nullptr, g_get = nullptr;

ULONGLONG Now100ns() {
  FILETIME t;
  GetSystemTimePreciseAsFileTime(&t);
  return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

void Note(Step s) {
  if (!g_at[s]) g_at[s] = static_cast<long long>(Now100ns() - g_created) / 10;
}

void Write() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path = exe;
  path = path.substr(0, path.rfind(L'\\')) + L"\\start_steps.txt";
  std::string text;
  for (int s = 0; s < kSteps; ++s) text += std::string(kNames[s]) + " " + std::to_string(g_at[s]) + "\n";
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(f);
}

LRESULT CALLBACK OnCbt(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && !g_main) {
    const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lp)->lpcs;
    if (!cs->hwndParent && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) && wcsncmp(cs->lpszName, L"Zelvotap", 8) == 0) {
      g_main = reinterpret_cast<HWND>(wp);
      Note(kWindowCreate);
    }
  } else if (code == HCBT_ACTIVATE && g_main && reinterpret_cast<HWND>(wp) == g_main) {
    Note(kActivate);
  }
  return CallNextHookEx(g_cbt, code, wp, lp);
}

LRESULT CALLBACK OnGetMessage(int code, WPARAM wp, LPARAM lp) {
  const MSG* m = reinterpret_cast<const MSG*>(lp);
  if (code == HC_ACTION && wp == PM_REMOVE && g_main) {
    if (g_at[kPaint] && !g_at[kPainted]) {
      Note(kPainted);
      Write();
    } else if (m->message == WM_PAINT && m->hwnd == g_main) {
      Note(kPaint);
    }
  }
  return CallNextHookEx(g_get, code, wp, lp);
}

BOOL WINAPI NotedDefaultDirectories(DWORD flags) {
  Note(kRunProgram);
  auto real = reinterpret_cast<BOOL(WINAPI*)(DWORD)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  return real ? real(flags) : FALSE;
}
UINT WINAPI NotedSystemDpi() {
  Note(kScale);
  auto real = reinterpret_cast<UINT(WINAPI*)()>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForSystem")));
  return real ? real() : 0;
}
// A system function that notes its step first.
template <Step step, auto real>
struct Noted;
template <Step step, typename R, typename... A, R(WINAPI* real)(A...)>
struct Noted<step, real> {
  static R WINAPI Call(A... a) {
    Note(step);
    return real(a...);
  }
};
HMODULE WINAPI NotedLoad(LPCWSTR path, HANDLE file, DWORD flags) {
  Note(kLoadStart);
  HMODULE m = LoadLibraryExW(path, file, flags);
  Note(kLoadEnd);
  return m;
}
int WINAPI NotedAttach(const void* skin, int length, const char* text, int a, int b, int c);

struct Steps {
  Steps() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    g_created = (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    Note(kStatic);
    g_cbt = SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
    g_get = SetWindowsHookExW(WH_GETMESSAGE, &OnGetMessage, nullptr, GetCurrentThreadId());
  }
  zt::ScopedOverride<decltype(zt::api::optional::SetDefaultDllDirectories)::Pointer> directories{
      zt::api::optional::SetDefaultDllDirectories, &NotedDefaultDirectories};
  zt::ScopedOverride<decltype(zt::api::optional::GetDpiForSystem)::Pointer> scale{zt::api::optional::GetDpiForSystem,
                                                                                 &NotedSystemDpi};
  zt::ScopedOverride<decltype(&::SystemParametersInfoW)> contrast{
      zt::api::optional::SystemParametersInfoW, &Noted<kContrast, &::SystemParametersInfoW>::Call};
  zt::ScopedOverride<decltype(&::CreateToolhelp32Snapshot)> snapshot{
      zt::api::CreateToolhelp32Snapshot, &Noted<kSnapshot, &::CreateToolhelp32Snapshot>::Call};
  zt::ScopedOverride<decltype(&::EnumWindows)> windows{zt::api::EnumWindows, &Noted<kWindows, &::EnumWindows>::Call};
  zt::ScopedOverride<decltype(&::SetTimer)> timer{zt::api::SetTimer, &Noted<kHotkeys, &::SetTimer>::Call};
  zt::ScopedOverride<decltype(&::FindFirstFileW)> find{zt::api::FindFirstFileW,
                                                       &Noted<kDeploy, &::FindFirstFileW>::Call};
  zt::ScopedOverride<decltype(&::LoadLibraryExW)> load{zt::api::LoadLibraryExW, &NotedLoad};
  std::optional<zt::ScopedOverride<zt::skinlib::AttachResFn>> attach{std::in_place, zt::api::SkinH_AttachRes,
                                                                      &NotedAttach};
};
Steps g_steps;

// Lets go of its own entry, so that the call binds the library as the program's does.
int WINAPI NotedAttach(const void* skin, int length, const char* text, int a, int b, int c) {
  Note(kAttachStart);
  g_steps.attach.reset();
  const int r = zt::api::SkinH_AttachRes(skin, length, text, a, b, c);
  Note(kAttachEnd);
  return r;
}

}  // namespace
