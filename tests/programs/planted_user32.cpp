// Stands for a user32.dll planted beside the program: if it is ever loaded, it says so by
// creating a marker file beside itself.
#define PostMessageA ZtHiddenPostMessageA  // keep windows.h's import declaration out of the way
#include <windows.h>
#undef PostMessageA

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\') --n;
    lstrcpyA(path + n, "planted-user32-was-loaded");
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI PostMessageA(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
