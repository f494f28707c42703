/* Where a window of a program under Wine lies on the screen, asked of Windows itself: the
 * client area, not the frame Wine draws, whatever the scale. Cross-built and run by
 * scripts/run; each form waits up to 20 s for the window to be there and prints one line.
 *   window-point client CLASS X Y        the screen point of client point (X, Y) of the first
 *                                        visible top-level window of class CLASS: "x y"
 *   window-point child CLASS CHILD       the centre of its first child of class CHILD: "x y"
 *   window-point rect CLASS              its window rectangle: "left top right bottom"
 *   window-point text CLASS CHILD        the text of that child, UTF-8
 * Exit code 1 when the window did not come. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

static HWND top_of(const wchar_t *cls) {
  HWND w = FindWindowW(cls, NULL);
  return w && IsWindowVisible(w) ? w : NULL;
}

int wmain(int argc, wchar_t **argv) {
  if (argc < 3) return 2;
  const wchar_t *mode = argv[1], *cls = argv[2];
  const DWORD start = GetTickCount();
  HWND w = NULL, c = NULL;
  for (;;) {
    w = top_of(cls);
    c = w && argc > 3 ? FindWindowExW(w, NULL, argv[3], NULL) : NULL;
    int ready = w && (!lstrcmpW(mode, L"client") || !lstrcmpW(mode, L"rect") || c);
    if (ready) break;
    if (GetTickCount() - start > 20000) return 1;
    Sleep(20);
  }
  if (!lstrcmpW(mode, L"client") && argc > 4) {
    POINT p = {_wtoi(argv[3]), _wtoi(argv[4])};
    ClientToScreen(w, &p);
    printf("%ld %ld\n", p.x, p.y);
  } else if (!lstrcmpW(mode, L"child")) {
    RECT r;
    GetWindowRect(c, &r);
    printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  } else if (!lstrcmpW(mode, L"rect")) {
    RECT r;
    GetWindowRect(w, &r);
    printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  } else if (!lstrcmpW(mode, L"text")) {
    /* Asked of the control itself: GetWindowText reads another process's window's caption. */
    wchar_t text[256] = L"";
    char utf8[1024];
    DWORD_PTR got = 0;
    SendMessageTimeoutW(c, WM_GETTEXT, 256, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &got);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    printf("%s\n", utf8);
  } else {
    return 2;
  }
  return 0;
}
