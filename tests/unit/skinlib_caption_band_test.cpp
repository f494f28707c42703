// The skin's caption band at the session's scale: a message box wears the band of the frame
// that shows it, its close button and title placed alike and its text centred in what is left,
// and the title fits the band whatever caption font the system holds. Each scale is a Wine
// session of its own (display_scale.sh, which names the scale in ZT_SESSION_DPI).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/support/folders.h"
#include "tests/support/win_test.h"
#include "tests/support/skinlib_harness.h"

namespace {

using skintest::MainWindow;
using zt::test::Capture;
using zt::test::CaptureWindow;

constexpr int kLeft = 60, kTop = 60;
constexpr int kSkin = 15;

int Scaled(int v, int dpi) { return MulDiv(v, dpi, 96); }

// Rows of the band between the top border and the client area, and where its title may be
// inked: from left to the close button; all window-relative.
struct Band {
  int top = 0, bottom = 0;  // bottom: the client area's first row
  int left = 0;
  RECT close{};
};
Band BandOf(HWND w, int titleLeft) {
  const RECT client = skintest::RectIn(w, w, true);
  return {static_cast<int>(client.left), static_cast<int>(client.top), titleLeft, skintest::CloseButtonOf(w)};
}

// The rows and the right end of what is drawn on the band's gradient between left and the
// close button (the title), read against the gradient just left of the button.
struct Ink {
  int top = -1, bottom = -1, right = -1;
};
Ink TitleInk(const Capture& c, const Band& b) {
  Ink ink;
  const int reference = b.close.left - 2;
  for (int y = b.top; y < b.bottom; ++y) {
    const COLORREF plain = c.at(reference, y);
    for (int x = b.left; x < reference - 1; ++x) {
      const COLORREF p = c.at(x, y);
      const int d = std::abs(GetRValue(p) - GetRValue(plain)) + std::abs(GetGValue(p) - GetGValue(plain)) +
                    std::abs(GetBValue(p) - GetBValue(plain));
      if (d < 60) continue;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      ink.right = std::max(ink.right, x);
    }
  }
  return ink;
}

// The whole title inside the band: clear of its top and bottom rows (clipped glyphs reach both),
// and ending well before the close button (a cut title's ellipsis ends at the title's edge,
// four pixels from the button).
std::string TitleOutsideTheBand(HWND w, const Band& b, int dpi) {
  const Ink ink = TitleInk(CaptureWindow(w), b);
  std::string wrong;
  if (ink.top < 0) return "no title drawn";
  if (ink.top <= b.top || ink.bottom >= b.bottom - 1)
    wrong += "rows " + std::to_string(ink.top) + "-" + std::to_string(ink.bottom) + " reach the band's edges " +
             std::to_string(b.top) + "-" + std::to_string(b.bottom - 1) + "; ";
  if (ink.right >= b.close.left - Scaled(20, dpi))
    wrong += "ends at " + std::to_string(ink.right) + ", the close button at " + std::to_string(b.close.left) + "; ";
  return wrong;
}

// The system's caption font at this height (in 96-DPI pixels) for this process, given back at
// the end; the skinned windows are told as the system tells them.
class CaptionFont {
 public:
  CaptionFont(int height96, int dpi) {
    saved_.cbSize = sizeof saved_;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
    NONCLIENTMETRICSW m = saved_;
    m.lfCaptionFont.lfHeight = -Scaled(height96, dpi);
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof m, &m, 0);
  }
  ~CaptionFont() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0); }
  static void Tell(HWND w) { SendMessageW(w, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0); }

 private:
  NONCLIENTMETRICSW saved_{};
};

class CaptionBand : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char* session = std::getenv("ZT_SESSION_DPI");
    if (!session || std::atoi(session) != GetParam()) GTEST_SKIP() << "runs only in a session at this scale";
    ASSERT_NE(skintest::LoadAttach(), nullptr);
    static const int attached = skintest::AttachSkin(kSkin);
    ASSERT_EQ(attached, 1);
    v = skintest::SkinOf(kSkin);
    skintest::MoveMouse(5, 5);
  }
  int dpi() const { return GetParam(); }
  std::string Shot(const std::string& what) const {
    return zt::test::ShotPath("band-" + std::to_string(dpi()) + "-" + what);
  }
  // Where a title may start: past the frame's icon (three pixels, 16, four), or where the
  // icon-less box's begins (five pixels in), clear of the rounded corner.
  Band MainBand(HWND w) const {
    return BandOf(w, static_cast<int>(skintest::RectIn(w, w, true).left) + Scaled(24, dpi()));
  }
  Band BoxBand(HWND box) const {
    const int border = skintest::RectIn(box, box, true).left;
    return BandOf(box, std::max(border + Scaled(5, dpi()), Scaled(v.cornerRadius, dpi()) + 1));
  }
  // The program's main window at its size for the scale (which it takes itself where the
  // system gives its screen that scale), once its frame is painted there (its right edge in the
  // frame's colour).
  void ScaleWindow(const MainWindow& main, int dpi) const {
    const int width = Scaled(MainWindow::kWidth, dpi), height = Scaled(MainWindow::kHeight, dpi);
    SetWindowPos(main.get(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(main.get());
    EXPECT_TRUE(skintest::WaitForColour(main.get(), width - 1, height / 2, skintest::Ref(v.frame), 0));
  }

  zt::skinlib::SkinValues v;
};

TEST_P(CaptionBand, TheBoxWearsTheWindowsBandAndKeepsItsTextCentred) {
  MainWindow main(nullptr, kLeft, kTop);
  const int dpi = GetParam();
  ScaleWindow(main, dpi);
  const Band window = MainBand(main.get());
  const RECT wr = skintest::RectIn(main.get(), main.get(), false);
  EXPECT_EQ(window.bottom - window.top, Scaled(19, dpi)) << "the window's own band";
  zt::test::SaveBmp(CaptureWindow(main.get()), Shot("window"));
  std::string report = "never inspected";
  bool ok = skintest::MessageBoxProbe::Run(main.get(), "完成", "提示", MB_OK | MB_TASKMODAL, [&](HWND box) {
    const RECT client = skintest::RectIn(box, box, true);
    // Once both the text area and the button strip are painted.
    Capture c = CaptureWindow(box);
    if (!skintest::Near(c.at(client.left + 3, client.top + 3), skintest::Ref(v.boxBackground), 0)) return false;
    if (!skintest::Near(c.at(client.left + 3, client.bottom - 3), skintest::Ref(v.boxFooter), 0)) return false;
    zt::test::SaveBmp(c, Shot("box"));
    const Band b = BoxBand(box);
    const RECT br = skintest::RectIn(box, box, false);
    report.clear();
    auto expect = [&](const char* what, int seen, int want, int slack) {
      if (std::abs(seen - want) > slack)
        report += std::string(what) + " " + std::to_string(seen) + ", the window's " + std::to_string(want) + "; ";
    };
    expect("band", b.bottom - b.top, window.bottom - window.top, 0);
    expect("band's top", b.top, window.top, 0);
    expect("close button's width", b.close.right - b.close.left, window.close.right - window.close.left, 0);
    expect("close button's height", b.close.bottom - b.close.top, window.close.bottom - window.close.top, 0);
    expect("close button's top", b.close.top, window.close.top, 0);
    expect("close button's right margin", (br.right - br.left) - b.close.right, (wr.right - wr.left) - window.close.right,
           0);
    const Ink title = TitleInk(c, b), mainTitle = TitleInk(CaptureWindow(main.get()), window);
    if (title.top < 0) report += "no title; ";
    // Latin and Chinese glyphs differ in height: the band's middle is what both are centred on.
    expect("title's middle row", (title.top + title.bottom) / 2, (mainTitle.top + mainTitle.bottom) / 2, 2);
    const skintest::TextMargins m = skintest::BoxTextMargins(box, v);
    if (m.above < 0) report += "no text; ";
    expect("space above the text", m.above, m.below, 2);
    return report.empty();
  });
  EXPECT_TRUE(ok) << report;
}

// The caption font in force when the skin attaches: the band's title whole, its glyphs uncut.
TEST_P(CaptionBand, TheWholeTitleFitsTheBandInAnyCaptionFont) {
  const int dpi = GetParam();
  for (int height : {12, 20, 40}) {
    SCOPED_TRACE(testing::Message() << "caption font " << -height);
    CaptionFont font(height, dpi);
    ASSERT_EQ(skintest::AttachSkin(kSkin), 1);
    MainWindow main(nullptr, kLeft, kTop);
    ScaleWindow(main, dpi);
    const Band window = MainBand(main.get());
    std::string wrong;
    EXPECT_TRUE(zt::test::WaitUntil([&] { return (wrong = TitleOutsideTheBand(main.get(), window, dpi)).empty(); }))
        << "the window's title: " << wrong;
    zt::test::SaveBmp(CaptureWindow(main.get()), Shot("font-" + std::to_string(height) + "-window"));
    bool ok = skintest::MessageBoxProbe::Run(main.get(), "完成", "提示", MB_OK | MB_TASKMODAL, [&](HWND box) {
      wrong = TitleOutsideTheBand(box, BoxBand(box), dpi);
      if (!wrong.empty()) return false;
      zt::test::SaveBmp(CaptureWindow(box), Shot("font-" + std::to_string(height) + "-box"));
      return true;
    });
    EXPECT_TRUE(ok) << "the box's title: " << wrong;
  }
  ASSERT_EQ(skintest::AttachSkin(kSkin), 1);
}

// A caption font changed while the program runs: the title follows it, larger ones fitted to
// the band, smaller ones as they are.
TEST_P(CaptionBand, TheTitleFollowsTheCaptionFontWhileRunning) {
  const int dpi = GetParam();
  MainWindow main(nullptr, kLeft, kTop);
  ScaleWindow(main, dpi);
  const Band window = MainBand(main.get());
  auto inkHeight = [&] {
    const Ink ink = TitleInk(CaptureWindow(main.get()), window);
    return ink.top < 0 ? 0 : ink.bottom - ink.top + 1;
  };
  const int usual = inkHeight();
  ASSERT_GT(usual, 0);
  std::string wrong;
  {
    CaptionFont font(40, dpi);
    CaptionFont::Tell(main.get());
    EXPECT_TRUE(zt::test::WaitUntil([&] { return (wrong = TitleOutsideTheBand(main.get(), window, dpi)).empty(); }))
        << "fitted: " << wrong;
  }
  {
    CaptionFont font(8, dpi);
    CaptionFont::Tell(main.get());
    int seen = 0;
    EXPECT_TRUE(zt::test::WaitUntil([&] { return (seen = inkHeight()) > 0 && seen < usual; }))
        << "the title is " << seen << " px tall in the smaller font, as tall as before (" << usual << ")";
    zt::test::SaveBmp(CaptureWindow(main.get()), Shot("font-8-while-running"));
  }
  CaptionFont::Tell(main.get());
  EXPECT_TRUE(zt::test::WaitUntil([&] { return inkHeight() == usual; })) << "the usual font not back";
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionBand, testing::Values(96, 144, 192),
                         [](const testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "dpi"; });

}  // namespace
