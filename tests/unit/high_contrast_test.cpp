// The program's own controls under high contrast. Wine refuses SPI_SETHIGHCONTRAST, so the
// setting comes through the program's seam; the colours are the system's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/layout.h"
#include "app/main_window.h"
#include "base/high_contrast.h"
#include "tests/support/fake_high_contrast.h"
#include "tests/support/win_test.h"

using namespace zt;
using namespace zt::app;

namespace {

// The controls of the one main window the test has made.
HWND ControlHandle(ControlId id) { return MainWindowOf(MainWindowHandle())->Control(id); }

// The setting the program reads, as the test switches it.
std::optional<test::FakeHighContrast> g_highContrast;

struct Colours {
  COLORREF text, back;
  HBRUSH brush;
  bool operator==(const Colours&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Colours& c) {
  return os << "text " << std::hex << c.text << " on " << c.back << " brush " << c.brush << std::dec;
}

// What the window tells a control to paint with, asked as the control asks.
Colours ColoursFor(ControlKind kind, HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  const UINT ask = kind == ControlKind::EditBox ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(MainWindowHandle(), ask, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  Colours c{GetTextColor(dc), GetBkColor(dc), brush};
  DeleteDC(dc);
  return c;
}

// Under high contrast the user's colours: the button face's text on the face for the labels,
// the window's text on the window colour for the edit box. Else black on the face, and black
// on white in the edit box.
Colours Expected(ControlKind kind, bool highContrast) {
  if (kind == ControlKind::EditBox) {
    return highContrast ? Colours{GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW), GetSysColorBrush(COLOR_WINDOW)}
                        : Colours{RGB(0, 0, 0), RGB(255, 255, 255), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))};
  }
  return Colours{highContrast ? GetSysColor(COLOR_BTNTEXT) : RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE),
                 GetSysColorBrush(COLOR_BTNFACE)};
}

bool Painted(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::TransLabel || kind == ControlKind::EditBox;
}

// Every control kind the program paints or colours, against the setting; "" when all match.
std::string Mismatches(bool highContrast) {
  std::string out;
  for (const ControlSpec& s : kLayout) {
    if (!Painted(s.kind)) continue;
    const Colours seen = ColoursFor(s.kind, ControlHandle(s.id)), want = Expected(s.kind, highContrast);
    if (!(seen == want)) {
      std::ostringstream line;
      line << s.name << ": " << seen << ", want " << want << "\n";
      out += line.str();
    }
  }
  return out;
}

// Switched while the program runs: the system tells every top-level window.
void Switch(bool on) {
  g_highContrast->Set(on);
  SendMessageW(MainWindowHandle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
}

// The timer messages the window itself gets within the next ms milliseconds.
int OwnTimerTicksWithin(HWND w, DWORD ms) {
  int ticks = 0;
  const DWORD end = GetTickCount() + ms;
  MSG m;
  do {
    while (PeekMessageW(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE)) ticks += m.hwnd == w;
    Sleep(10);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
  return ticks;
}

TEST(HighContrast, TheProgramsOwnControlsTakeTheUsersColoursAndFollowTheSwitch) {
  g_highContrast.emplace(false);
  ASSERT_NE(GetSysColorBrush(COLOR_WINDOW), GetStockObject(WHITE_BRUSH)) << "the two brushes tell nothing apart";
  for (bool atStart : {false, true}) {
    SCOPED_TRACE(atStart ? "on at start" : "off at start");
    g_highContrast->Set(atStart);
    ASSERT_TRUE(LoadMainWindow(MainWindowEvents{}));
    EXPECT_EQ(Mismatches(atStart), "");
    {
      // Between the controls the window's own background: the face colour.
      HDC screen = GetDC(nullptr);
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
      ReleaseDC(nullptr, screen);
      HGDIOBJ old = SelectObject(dc, bitmap);
      SendMessageW(MainWindowHandle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      EXPECT_EQ(GetPixel(dc, 2, 2), GetSysColor(COLOR_BTNFACE));
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
    for (bool on : {!atStart, atStart}) {
      SCOPED_TRACE(on ? "switched on" : "switched off");
      Switch(on);
      std::string last;
      EXPECT_TRUE(test::WaitUntil([&] { return (last = Mismatches(on)).empty(); }, 5000)) << last;
      // Followed once: the window's follow-up timer is stopped, and ticks no more.
      EXPECT_EQ(OwnTimerTicksWithin(MainWindowHandle(), 300), 0);
    }
    DestroyWindow(MainWindowHandle());
  }
  g_highContrast.reset();
}

// Windows answers SPI_GETHIGHCONTRAST only for a structure that gives its own size.
BOOL WINAPI AnswerAsWindows(UINT action, UINT size, PVOID p, UINT) {
  auto* hc = static_cast<HIGHCONTRASTW*>(p);
  if (action != SPI_GETHIGHCONTRAST || size != sizeof *hc || hc->cbSize != sizeof *hc) return FALSE;
  hc->dwFlags = HCF_HIGHCONTRASTON;
  return TRUE;
}

TEST(HighContrast, TheSettingIsAskedAsWindowsWantsIt) {
  ScopedOverride asWindows(api::optional::SystemParametersInfoW, &AnswerAsWindows);
  EXPECT_TRUE(HighContrastOn());
}

}  // namespace
