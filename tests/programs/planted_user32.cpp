// Stands for a user32.dll planted beside the program: if it is ever loaded, it says so by
// creating a marker file beside itself.
#define PostMessageA ZtHiddenPostMessageA  // keep windows.h's import declaration out of the way
#include <windows.h>
#undef PostMessageA

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // UTF-16, so that no second byte of a code page 936 name is taken for a backslash.
    wchar_t path[MAX_PATH + 32];
    DWORD n = GetModuleFileNameW(self, path, MAX_PATH);
    while (n > 0 && path[n - 1] != L'\\') --n;
    lstrcpyW(path + n, L"planted-user32-was-loaded");
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI PostMessageA(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
