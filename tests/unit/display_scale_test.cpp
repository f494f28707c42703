// The main window at a DPI of its own: a window that lands on a screen of another scale than
// the system's, and WM_DPICHANGED moving it between scales. The system here stays at 96 DPI;
// the window's DPI comes through the DPI functions' entries (base/dpi.h), for what Wine will not
// provoke on demand. The skin library's sources are linked into this program, so that the same
// entries reach the skin's share of the scale too.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "app/gui_font.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "base/bound.h"
#include "base/dpi.h"
#include "skin/skin_attach.h"
#include "skinlib/attach_res.h"
#include "tests/support/win_test.h"
#include "tests/support/skinlib_harness.h"

using namespace zt;
using namespace zt::app;

namespace {

// The controls and base font of the one main window the test has made.
HWND ControlHandle(ControlId id) { return MainWindowOf(MainWindowHandle())->Control(id); }
HFONT MainWindowBaseFont() { return MainWindowOf(MainWindowHandle())->BaseFont(); }

using ForWindow = decltype(api::optional::GetDpiForWindow)::Pointer;
using ForMonitor = decltype(api::optional::GetDpiForMonitor)::Pointer;
using ForSystem = decltype(api::optional::GetDpiForSystem)::Pointer;

UINT WINAPI At144(HWND) { return 144; }
UINT WINAPI At120(HWND) { return 120; }
UINT WINAPI Unknown(HWND) { return 0; }
// The window's DPI as the system reports it once the window has moved to another screen.
UINT g_windowDpi = 96;
UINT WINAPI WindowAtItsDpi(HWND) { return g_windowDpi; }
UINT WINAPI SystemAt120() { return 120; }
HRESULT WINAPI MonitorAt144(HMONITOR, int, UINT* x, UINT* y) {
  *x = *y = 144;
  return S_OK;
}
HRESULT WINAPI MonitorFails(HMONITOR, int, UINT*, UINT*) { return E_FAIL; }
// Answers that are no scale: a failure with figures left in, a success with none.
HRESULT WINAPI MonitorFailsWithFigures(HMONITOR, int, UINT* x, UINT* y) {
  *x = *y = 144;
  return E_FAIL;
}
HRESULT WINAPI MonitorAnswersZero(HMONITOR, int, UINT* x, UINT* y) {
  *x = *y = 0;
  return S_OK;
}

// The windows that asked for their caption and frame at their own scale, in order.
std::vector<HWND> g_nonClientScaled;
BOOL WINAPI RecordNonClientScaling(HWND w) {
  g_nonClientScaled.push_back(w);
  return TRUE;
}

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

// One chain for every window: the window's own DPI, else its screen's, else the system's.
TEST(DisplayScale, WindowDpiFallsBackFromWindowToScreenToSystem) {
  HDC screen = GetDC(nullptr);
  const int logPixels = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(SystemDpi(), logPixels);
  struct Case {
    const char* what;
    ForWindow forWindow;
    ForMonitor forMonitor;
    ForSystem forSystem;
    int want;
  } cases[] = {
      {"the window's own", &At120, &MonitorAt144, &SystemAt120, 120},
      {"no window DPI (8.1, 10 before 1607): the screen's", nullptr, &MonitorAt144, &SystemAt120, 144},
      {"a window DPI of 0: the screen's", &Unknown, &MonitorAt144, &SystemAt120, 144},
      {"no screen DPI either: the system's", nullptr, nullptr, &SystemAt120, 120},
      {"a screen that answers nothing: the system's", nullptr, &MonitorFails, &SystemAt120, 120},
      {"a screen that fails but leaves figures: the system's", nullptr, &MonitorFailsWithFigures, &SystemAt120, 120},
      {"a screen that answers 0: the system's", nullptr, &MonitorAnswersZero, &SystemAt120, 120},
      {"nothing (7): the screen's LOGPIXELSY", nullptr, nullptr, nullptr, logPixels},
  };
  for (const Case& c : cases) {
    ScopedOverride forWindow(api::optional::GetDpiForWindow, c.forWindow);
    ScopedOverride forMonitor(api::optional::GetDpiForMonitor, c.forMonitor);
    ScopedOverride forSystem(api::optional::GetDpiForSystem, c.forSystem);
    EXPECT_EQ(WindowDpi(GetDesktopWindow()), c.want) << c.what;
  }
}

// Without the system's per-DPI metrics (before Windows 10 1607), the system's own metric,
// scaled from the system's DPI.
TEST(DisplayScale, MetricsWithoutThePerDpiFunctionScaleTheSystemsOwn) {
  ScopedOverride noForDpi(api::optional::GetSystemMetricsForDpi, nullptr);
  const int system = SystemDpi();
  const int icon = GetSystemMetrics(SM_CXICON);
  EXPECT_EQ(SystemMetricForDpi(SM_CXICON, system), icon);
  EXPECT_EQ(SystemMetricForDpi(SM_CXICON, system * 2), icon * 2);
  EXPECT_EQ(SystemMetricForDpi(SM_CXICON, system * 3 / 2), MulDiv(icon, system * 3 / 2, system));
}

// A font scaled to another DPI keeps its face; its height and its width both scale.
TEST(DisplayScale, AScaledFontScalesItsHeightAndWidth) {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfWidth = 5;
  lstrcpyW(lf.lfFaceName, L"Tahoma");
  Font base(CreateFontIndirectW(&lf));
  ASSERT_TRUE(base);
  Font scaled = ScaledFont(base.get(), 96, 192);
  ASSERT_TRUE(scaled);
  LOGFONTW got{};
  ASSERT_TRUE(GetObjectW(scaled.get(), sizeof got, &got));
  EXPECT_EQ(got.lfHeight, -24);
  EXPECT_EQ(got.lfWidth, 10);
  EXPECT_STREQ(got.lfFaceName, L"Tahoma");
  EXPECT_FALSE(ScaledFont(base.get(), 96, 96)) << "the same scale needs no new font";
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
    ScopedOverride at144(api::optional::GetDpiForWindow, &At144);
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
  EXPECT_NE(at144, MainWindowBaseFont()) << "a scaled copy of the GUI font";
  EXPECT_EQ(FontHeight(at144), MulDiv(FontHeight(MainWindowBaseFont()), 144, 96));
  EXPECT_EQ(CheckControls(144, at144), "");
  EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_SMALL, 0))),
            SystemMetricForDpi(SM_CXSMICON, 144));
  EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_BIG, 0))),
            SystemMetricForDpi(SM_CXICON, 144));

  struct Step {
    int dpi;
    RECT suggested;
  } steps[] = {{96, {100, 120, 355, 258}}, {192, {60, 70, 570, 346}}};
  HFONT before = at144;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dpi);
    g_windowDpi = s.dpi;
    ScopedOverride moved(api::optional::GetDpiForWindow, &WindowAtItsDpi);
    SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(s.dpi, s.dpi), reinterpret_cast<LPARAM>(&s.suggested));
    GetWindowRect(w, &r);
    EXPECT_TRUE(EqualRect(&r, &s.suggested)) << "the system's rectangle is taken";
    HFONT font = FontOf(ControlHandle(ControlId::Label2));
    EXPECT_EQ(CheckControls(s.dpi, font), "");
    if (s.dpi == 96) {
      EXPECT_EQ(font, MainWindowBaseFont()) << "the program's own font where it matches";
    } else {
      EXPECT_EQ(FontHeight(font), MulDiv(FontHeight(MainWindowBaseFont()), s.dpi, 96));
    }
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_SMALL, 0))),
              SystemMetricForDpi(SM_CXSMICON, s.dpi));
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_BIG, 0))),
              SystemMetricForDpi(SM_CXICON, s.dpi));
    if (before != MainWindowBaseFont()) {
      EXPECT_EQ(GetObjectType(before), 0u) << "the font used before is freed";
    }
    before = font;
  }
  // A suggested rectangle with no width or no height is none: the window keeps its place and
  // takes the new scale's size.
  for (const RECT& none : {RECT{300, 300, 300, 500}, RECT{300, 300, 700, 300}}) {
    GetWindowRect(w, &r);
    const POINT place{r.left, r.top};
    g_windowDpi = g_windowDpi == 144 ? 96 : 144;
    ScopedOverride moved(api::optional::GetDpiForWindow, &WindowAtItsDpi);
    SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(g_windowDpi, g_windowDpi), reinterpret_cast<LPARAM>(&none));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, place.x);
    EXPECT_EQ(r.top, place.y);
    EXPECT_EQ(r.right - r.left, ScaleToDpi(kMainWidth, g_windowDpi));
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

// Windows 8.1 and the first Windows 10: no GetDpiForWindow, the screen at 144 DPI. The controls
// and the skin's own figures both take the screen's scale. (Last in this file: the skin stays
// attached to this thread for the rest of the process.)
TEST(DisplayScale, ControlsAndSkinTakeTheScreensScaleWithoutAWindowDpi) {
  ScopedOverride noWindowDpi(api::optional::GetDpiForWindow, nullptr);
  ScopedOverride screenAt144(api::optional::GetDpiForMonitor, &MonitorAt144);
  ScopedOverride noNonClientScaling(api::optional::EnableNonClientDpiScaling, nullptr);  // as on those systems
  // The skin library's sources linked in, so that the entries reach its figures too.
  ScopedOverride linked(api::SkinH_AttachRes, &::SkinH_AttachRes);
  MainWindowEvents events;
  events.created = [](MainWindow&) { AttachBuiltInSkin(15); };
  ASSERT_TRUE(LoadMainWindow(events));
  HWND w = MainWindowHandle();
  HFONT font = FontOf(ControlHandle(ControlId::Label2));
  EXPECT_EQ(FontHeight(font), MulDiv(FontHeight(MainWindowBaseFont()), 144, 96));
  EXPECT_EQ(CheckControls(144, font), "");

  // The skin's close button keeps a margin of 2 pixels at 96 DPI above and below it in the
  // caption band: 3 at 144. (The band itself is the system's, sized at its own 96 DPI here.)
  RECT client = skintest::RectIn(w, w, true);
  const int band = client.top - client.left;
  RECT close = skintest::CloseButtonOf(w);
  ASSERT_FALSE(IsRectEmpty(&close)) << "the skin answers for its close button";
  EXPECT_EQ(band - (close.bottom - close.top), ScaleToDpi(4, 144)) << "band " << band << ", close " << close.bottom - close.top;
  EXPECT_EQ(close.right - close.left, (close.bottom - close.top) * 3 / 2);
  DestroyWindow(w);
}

// Windows 10 1607: per-monitor aware of the first kind only. The main window, and every frame
// the skin takes over from its creation, ask at WM_NCCREATE for their caption and frame at
// their own scale, so that the band the system leaves is the size the skin paints.
TEST(DisplayScale, FramesAskForTheirCaptionAtTheirOwnScale) {
  ScopedOverride at144(api::optional::GetDpiForWindow, &At144);
  ScopedOverride firstKind(api::optional::EnableNonClientDpiScaling, &RecordNonClientScaling);
  g_nonClientScaled.clear();
  // The skin library's sources linked in, so that the entries reach its frames; attached here
  // whichever case ran before.
  ScopedOverride linked(api::SkinH_AttachRes, &::SkinH_AttachRes);
  MainWindowEvents events;
  events.created = [](MainWindow&) { AttachBuiltInSkin(15); };
  ASSERT_TRUE(LoadMainWindow(events));
  HWND w = MainWindowHandle();
  ASSERT_FALSE(g_nonClientScaled.empty());
  EXPECT_EQ(g_nonClientScaled.front(), w);
  HWND frame = CreateWindowExW(0, L"Static", L"frame", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame);
  EXPECT_EQ(g_nonClientScaled.back(), frame) << "the skin's own frames ask too";
  DestroyWindow(frame);
  DestroyWindow(w);
}
