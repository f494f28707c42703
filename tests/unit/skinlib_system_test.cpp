// The skin library where the system has a say that Wine never gives: high contrast, and a
// visual style that paints its own caption at activation changes. The library is linked into
// this program, so that the tests answer its calls to the system (skinlib/system_calls.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skinlib/attach_res.h"
#include "skinlib/system_calls.h"
#include "tests/support/win_test.h"
#include "tests/unit/skinlib_harness.h"

namespace {

using skintest::MainLookalike;
using zt::skinlib::System;
using zt::skinlib::SystemCalls;

constexpr int kLeft = 40, kTop = 780;  // apart from where other tests open windows
constexpr int kSkin = 15;

bool g_highContrast = false;
bool FakeHighContrast() { return g_highContrast; }

struct ThemeCall {
  HWND window;
  bool off;  // both names empty: theming off; both null: the system's theme back
};
std::vector<ThemeCall> g_themeCalls;
HRESULT WINAPI RecordTheme(HWND w, LPCWSTR app, LPCWSTR list) {
  g_themeCalls.push_back({w, app && !*app && list && !*list});
  return S_OK;
}
int ThemeCallsFor(HWND w, bool off) {
  int n = 0;
  for (const ThemeCall& c : g_themeCalls) n += c.window == w && c.off == off;
  return n;
}

// The system's answers replaced for every test here, and given back at the end.
class SkinSystem : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    saved_ = System();
    System().highContrast = &FakeHighContrast;
    System().setWindowTheme = &RecordTheme;
  }
  static void TearDownTestSuite() { System() = saved_; }
  void SetUp() override { v = skintest::SkinOf(kSkin); }

  // The skin attached once for the process (a process keeps the skin it attached).
  static void Attach() {
    static int result = [] {
      const std::string bytes = skintest::SkinBytes(kSkin);
      return SkinH_AttachRes(bytes.data(), static_cast<int>(bytes.size()), "", 0, 0, 0);
    }();
    ASSERT_EQ(result, 1);
  }
  // High contrast switched while the program runs: the system tells every top-level window,
  // which follows once the burst of such news has passed.
  static void SwitchHighContrast(HWND w, bool on) {
    g_highContrast = on;
    SendMessageA(w, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  }
  static bool HasRegion(HWND w) {
    zt::Region r(CreateRectRgn(0, 0, 0, 0));
    return GetWindowRgn(w, r.get()) != ERROR;
  }
  COLORREF CaptionAt(HWND w, int y, bool active) const {
    RECT client = skintest::RectIn(w, w, true);
    return skintest::GradientAt(active ? v.caption : v.captionInactive, y - 1, client.top - 2);
  }

  zt::skinlib::SkinValues v;

 private:
  static inline SystemCalls saved_{};
};

std::vector<std::string> TextsOf(HWND w) {
  std::vector<std::string> texts{zt::test::WindowText(w)};
  for (HWND c : zt::test::ChildrenOf(w)) texts.push_back(zt::test::WindowText(c));
  return texts;
}

// With high contrast on the user has asked for the system's colours: the windows keep the
// system's frame and colours, and follow the setting when it is switched while they run.
// Size and texts never change.
TEST_F(SkinSystem, HighContrastLeavesTheWindowsToTheSystemAndIsFollowedWhileRunning) {
  g_highContrast = true;
  MainLookalike main("Zelvotap   By：Tolvey", kLeft, kTop);
  HWND w = main.get();
  RECT rectBefore;
  GetWindowRect(w, &rectBefore);
  const std::vector<std::string> texts = TextsOf(w);
  const RECT client = skintest::RectIn(w, w, true);
  const POINT spot{client.left + 3, client.top + 3};  // empty client area
  const COLORREF plainFace = zt::test::CaptureWindow(w).at(spot.x, spot.y);
  ASSERT_FALSE(skintest::Near(plainFace, skintest::Ref(v.face), 0)) << "choose a skin unlike the system";

  Attach();
  zt::test::PumpFor(200);
  EXPECT_FALSE(HasRegion(w)) << "a skin region with high contrast on";
  EXPECT_EQ(ThemeCallsFor(w, true), 0) << "theming turned off with high contrast on";
  COLORREF seen = 0;
  EXPECT_TRUE(skintest::WaitForColour(w, spot.x, spot.y, plainFace, 0, &seen)) << skintest::Hex(seen);

  struct Step {
    const char* what;
    bool highContrast;
  } steps[] = {{"switched off", false}, {"on again", true}, {"off once more", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const size_t callsBefore = g_themeCalls.size();
    SwitchHighContrast(w, s.highContrast);
    const bool skinned = !s.highContrast;
    EXPECT_TRUE(zt::test::WaitUntil([&] { return HasRegion(w) == skinned; }, 5000)) << "not followed";
    const COLORREF face = skinned ? skintest::Ref(v.face) : plainFace;
    EXPECT_TRUE(skintest::WaitForColour(w, spot.x, spot.y, face, 0, &seen)) << skintest::Hex(seen);
    if (skinned) {
      // Right of the title, left of the close button.
      const int x = client.right * 3 / 4, y = client.top / 2;
      EXPECT_TRUE(skintest::WaitForColour(w, x, y, CaptionAt(w, y, GetActiveWindow() == w), 4, &seen))
          << "caption " << skintest::Hex(seen) << " for " << skintest::Hex(CaptionAt(w, y, GetActiveWindow() == w));
    }
    ASSERT_GT(g_themeCalls.size(), callsBefore) << "the system's theming was not switched";
    EXPECT_EQ(g_themeCalls.back().window, w);
    EXPECT_EQ(g_themeCalls.back().off, skinned);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_TRUE(EqualRect(&r, &rectBefore)) << "the window changed its size or place";
    EXPECT_EQ(TextsOf(w), texts);
  }
}

// What the original procedure of a skinned frame is given, and whether the window was visible
// (so able to be painted) when it came.
struct SpyLog {
  struct Activation {
    WPARAM wp;
    LPARAM lp;
    bool visible;
  };
  std::vector<Activation> activations;
  int redrawRequests = 0;  // 0xAE, 0xAF
  bool refuseDeactivation = false;
};
SpyLog g_spy;

LRESULT CALLBACK SpyProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCACTIVATE:
      g_spy.activations.push_back({wp, lp, (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0});
      if (!wp && g_spy.refuseDeactivation) return FALSE;
      break;
    case 0x00AE:
    case 0x00AF:
      ++g_spy.redrawRequests;
      break;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

// Where a visual style is active the system paints its themed caption over the skin when
// the original procedure handles an activation change, lParam -1 or not, and it redraws the
// caption and frame at the undocumented 0xAE and 0xAF. Wine never does either, so a spy stands
// for the original procedure: it must never get the chance, while the caption still changes
// between its active and inactive colours and the activation's answer stays the original's.
TEST_F(SkinSystem, TheOriginalProcedureNeverPaintsTheSkinnedCaption) {
  g_highContrast = false;
  {
    MainLookalike any("Other", kLeft + 300, kTop);
    SwitchHighContrast(any.get(), false);
    Attach();
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = SpyProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "SkinSpyFrame";
  RegisterClassA(&wc);
  g_spy = {};
  HWND w = CreateWindowExA(0, "SkinSpyFrame", "Spy", WS_CAPTION | WS_SYSMENU, kLeft, kTop, MainLookalike::kWidth,
                           MainLookalike::kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(w);
  ShowWindow(w, SW_SHOW);
  SetForegroundWindow(w);
  ASSERT_TRUE(zt::test::WaitUntil([&] { return GetActiveWindow() == w; }));
  EXPECT_EQ(ThemeCallsFor(w, true), 1) << "theming is not turned off for the skinned frame";

  const RECT client = skintest::RectIn(w, w, true);
  const int x = client.right * 3 / 4, y = client.top / 2;
  COLORREF seen = 0;
  EXPECT_TRUE(skintest::WaitForColour(w, x, y, CaptionAt(w, y, true), 4, &seen)) << "active " << skintest::Hex(seen);
  {
    MainLookalike other("Other", kLeft + 300, kTop);  // takes the activation
    EXPECT_TRUE(skintest::WaitForColour(w, x, y, CaptionAt(w, y, false), 4, &seen))
        << "inactive " << skintest::Hex(seen);
    SetForegroundWindow(w);
    ASSERT_TRUE(zt::test::WaitUntil([&] { return GetActiveWindow() == w; }));
  }
  EXPECT_TRUE(skintest::WaitForColour(w, x, y, CaptionAt(w, y, true), 4, &seen)) << "active again " << skintest::Hex(seen);

  // A deactivation the window refuses: the answer is the original's, and the look stays active.
  g_spy.refuseDeactivation = true;
  EXPECT_EQ(SendMessageA(w, WM_NCACTIVATE, FALSE, 0), FALSE);
  g_spy.refuseDeactivation = false;
  zt::test::PumpFor(100);
  EXPECT_TRUE(skintest::WaitForColour(w, x, y, CaptionAt(w, y, true), 4, &seen)) << "refused " << skintest::Hex(seen);
  EXPECT_EQ(SendMessageA(w, WM_NCACTIVATE, TRUE, 0), TRUE);

  SendMessageA(w, 0x00AE, 0, 0);
  SendMessageA(w, 0x00AF, 0, 0);
  EXPECT_EQ(g_spy.redrawRequests, 0) << "the system's caption or frame redraw reached the original";

  ASSERT_GE(g_spy.activations.size(), 3u) << "the original saw no activation changes";
  bool sawInactive = false;
  for (const SpyLog::Activation& a : g_spy.activations) {
    EXPECT_FALSE(a.visible) << "an activation change (" << a.wp << ") the original could paint";
    EXPECT_EQ(a.lp, -1);
    sawInactive |= !a.wp;
  }
  EXPECT_TRUE(sawInactive);
  DestroyWindow(w);
}

}  // namespace
