#include "skinlib/system_calls.h"

#include "base/system_library.h"

namespace zt::skinlib {
namespace {

bool AskHighContrast() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

using SetWindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
using SetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// Both libraries come from the system folder only, looked up once.
OptionalSystemFunction<SetWindowThemeFn> g_setWindowTheme{L"uxtheme.dll", "SetWindowTheme"};
OptionalSystemFunction<SetWindowAttributeFn> g_setWindowAttribute{L"dwmapi.dll", "DwmSetWindowAttribute"};

HRESULT WINAPI ThemeThroughUxtheme(HWND w, LPCWSTR app, LPCWSTR list) {
  SetWindowThemeFn f = g_setWindowTheme.get();
  return f ? f(w, app, list) : E_NOTIMPL;
}

HRESULT WINAPI AttributeThroughDwm(HWND w, DWORD attribute, LPCVOID value, DWORD size) {
  SetWindowAttributeFn f = g_setWindowAttribute.get();
  return f ? f(w, attribute, value, size) : E_NOTIMPL;
}

}  // namespace

SystemCalls& System() {
  static SystemCalls calls{&AskHighContrast, &ThemeThroughUxtheme, &AttributeThroughDwm};
  return calls;
}

}  // namespace zt::skinlib
