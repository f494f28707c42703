// The main window at a DPI of its own: a window that lands on a screen of another scale than
// the system's, and WM_DPICHANGED moving it between scales. The system here stays at 96 DPI;
// the window's DPI comes through the bound GetDpiForWindow, the seam for what Wine will not
// provoke on demand.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/display_scale.h"
#include "app/gui_font.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "runtime/api.h"
#include "tests/support/win_test.h"

using namespace zt;
using namespace zt::app;

namespace {

UINT WINAPI At144(HWND) { return 144; }
UINT WINAPI Unknown(HWND) { return 0; }
// The window's DPI as the system reports it once the window has moved to another screen.
UINT g_windowDpi = 96;
UINT WINAPI WindowAtItsDpi(HWND) { return g_windowDpi; }

HFONT FontOf(HWND w) { return reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)); }
LONG FontHeight(HFONT f) {
  LOGFONTA lf{};
  GetObjectA(f, sizeof lf, &lf);
  return lf.lfHeight;
}
int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bm{};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bm.bmWidth;
}

// Every control at its layout place scaled to dpi, all that show text in font; "" when so.
std::string CheckControls(int dpi, HFONT font) {
  std::string wrong;
  for (const ControlSpec& s : kLayout) {
    HWND c = ControlHandle(s.id);
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, MainWindowHandle(), reinterpret_cast<POINT*>(&r), 2);
    RECT want = ScaleRectToDpi(s.x, s.y, s.width, s.height, dpi);
    if (!EqualRect(&r, &want)) wrong += std::string(s.name) + " misplaced; ";
    if (s.kind != ControlKind::Timer && FontOf(c) != font) wrong += std::string(s.name) + " in another font; ";
  }
  return wrong;
}

}  // namespace

TEST(DisplayScale, WindowDpiFallsBackToTheSystemDpi) {
  HDC screen = GetDC(nullptr);
  const int system = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(SystemDpi(), system);
  ScopedOverride unknown(api::GetDpiForWindow, &Unknown);
  EXPECT_EQ(WindowDpi(GetDesktopWindow()), system);
}

TEST(DisplayScale, FiguresScaleAsMulDivAndStayExactAt96) {
  struct Case {
    int value, dpi, want;
  } cases[] = {{255, 96, 255}, {138, 96, 138}, {255, 120, 319}, {255, 144, 383}, {138, 144, 207},
               {255, 192, 510}, {-12, 144, -18}, {0, 192, 0}};
  for (const Case& c : cases) EXPECT_EQ(ScaleToDpi(c.value, c.dpi), c.want) << c.value << " at " << c.dpi;
}

// Created on a 144-DPI screen of a 96-DPI system, then moved to 96 and to 192 DPI.
TEST(DisplayScale, WindowTakesItsScreensScaleAndFollowsDpiChanges) {
  ASSERT_EQ(SystemDpi(), 96) << "the suite's prefix runs at 96 DPI";
  {
    ScopedOverride at144(api::GetDpiForWindow, &At144);
    ASSERT_TRUE(LoadMainWindow(MainWindowEvents{}));  // no events: neither skin nor hotkeys
  }
  HWND w = MainWindowHandle();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 383);
  EXPECT_EQ(r.bottom - r.top, 207);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 383) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 207) / 2);
  HFONT at144 = FontOf(ControlHandle(ControlId::Label2));
  EXPECT_NE(at144, GuiFont()) << "a scaled copy of the GUI font";
  EXPECT_EQ(FontHeight(at144), MulDiv(FontHeight(GuiFont()), 144, 96));
  EXPECT_EQ(CheckControls(144, at144), "");
  EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_SMALL, 0))),
            SystemMetricForDpi(SM_CXSMICON, 144));

  struct Step {
    int dpi;
    RECT suggested;
  } steps[] = {{96, {100, 120, 355, 258}}, {192, {60, 70, 570, 346}}};
  HFONT before = at144;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dpi);
    g_windowDpi = s.dpi;
    ScopedOverride moved(api::GetDpiForWindow, &WindowAtItsDpi);
    SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(s.dpi, s.dpi), reinterpret_cast<LPARAM>(&s.suggested));
    GetWindowRect(w, &r);
    EXPECT_TRUE(EqualRect(&r, &s.suggested)) << "the system's rectangle is taken";
    HFONT font = FontOf(ControlHandle(ControlId::Label2));
    EXPECT_EQ(CheckControls(s.dpi, font), "");
    if (s.dpi == 96) {
      EXPECT_EQ(font, GuiFont()) << "the program's own font where it matches";
    } else {
      EXPECT_EQ(FontHeight(font), MulDiv(FontHeight(GuiFont()), s.dpi, 96));
    }
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_SMALL, 0))),
              SystemMetricForDpi(SM_CXSMICON, s.dpi));
    if (before != GuiFont()) {
      EXPECT_EQ(GetObjectType(before), 0u) << "the font used before is freed";
    }
    before = font;
  }
  DestroyWindow(w);
  EXPECT_EQ(GetObjectType(before), 0u) << "the last own font is freed with the window";
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// Any program can send the message, with any figures: the window keeps its scale, its place
// and its controls. Windows reports the window's own DPI through GetDpiForWindow; here it
// stays at the system's 96.
TEST(DisplayScale, AChangeOfScaleWithWrongFiguresLeavesTheWindowUsable) {
  ASSERT_TRUE(LoadMainWindow(MainWindowEvents{}));
  HWND w = MainWindowHandle();
  RECT before;
  GetWindowRect(w, &before);
  const HFONT font = FontOf(ControlHandle(ControlId::Label2));
  static const RECT kInverted{400, 300, 100, 100};
  static const RECT kFarOff{-40000, -40000, -39745, -39862};
  const RECT huge{before.left, before.top, before.left + 174000, before.top + 94000};
  struct Case {
    const char* name;
    WPARAM wp;
    const RECT* suggested;
  } cases[] = {
      {"no rectangle", MAKEWPARAM(144, 144), nullptr},
      {"DPI 0", MAKEWPARAM(0, 0), &before},
      {"DPI 0xFFFF", MAKEWPARAM(0xFFFF, 0xFFFF), &before},
      {"inverted rectangle", MAKEWPARAM(96, 96), &kInverted},
      {"off every screen", MAKEWPARAM(96, 96), &kFarOff},
      {"a huge rectangle at DPI 0xFFFF", MAKEWPARAM(0xFFFF, 0xFFFF), &huge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessageA(w, WM_DPICHANGED, c.wp, reinterpret_cast<LPARAM>(c.suggested));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_TRUE(EqualRect(&r, &before)) << r.left << "," << r.top << " " << r.right - r.left << "x" << r.bottom - r.top;
    EXPECT_EQ(CheckControls(96, font), "");
  }
  DestroyWindow(w);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}
