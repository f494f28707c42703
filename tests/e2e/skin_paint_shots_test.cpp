// Pictures of skinned windows, one per skin of a light and dark mix, and of the program's
// "完成" box: each is checked against its skin's colours before it is saved.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/folders.h"
#include "tests/support/win_test.h"
#include "tests/support/skinlib_harness.h"

namespace {

using skintest::MainWindow;

constexpr int kLeft = 940, kTop = 560;

using zt::test::ShotPath;

class SkinShots : public testing::TestWithParam<int> {};

TEST_P(SkinShots, WindowInTheSkinsColours) {
  const int n = GetParam();
  ASSERT_NE(skintest::LoadAttach(), nullptr);
  ASSERT_EQ(skintest::AttachSkin(n), 1);
  const zt::skinlib::SkinValues v = skintest::SkinOf(n);
  skintest::MoveMouse(5, 5);
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  SetFocus(main.edit());
  SendMessageA(main.edit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("30"));
  RECT client = skintest::RectIn(w, w, true);
  RECT close = skintest::CloseButtonOf(w);
  int row = (close.top + close.bottom) / 2;
  COLORREF seen = 0;
  EXPECT_TRUE(skintest::WaitForColour(w, client.left + 4, client.top + 4, skintest::Ref(v.face), 0, &seen))
      << skintest::Hex(seen);
  EXPECT_TRUE(skintest::WaitForColour(w, close.left - 2, row, skintest::GradientAt(v.caption, row - 1, client.top - 2),
                                      4, &seen))
      << skintest::Hex(seen);
  char name[32];
  wsprintfA(name, "skin-%02d", n);
  zt::test::SaveBmp(zt::test::CaptureWindow(w), ShotPath(name));
}

// Slate (the program's), then light-on-light, dark-on-dark and strongly coloured ones.
INSTANTIATE_TEST_SUITE_P(Skins, SkinShots, testing::Values(15, 1, 2, 7, 22, 27, 33));

// The moving parts of skin 15: each picture is taken once the state shows in its colour.
TEST(SkinShotsStates, CloseButtonAndPushButtonUnderThePointer) {
  ASSERT_NE(skintest::LoadAttach(), nullptr);
  ASSERT_EQ(skintest::AttachSkin(15), 1);
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  skintest::MoveMouse(5, 5);
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT wr;
  GetWindowRect(w, &wr);
  RECT close = skintest::CloseButtonOf(w);
  RECT b = skintest::RectIn(w, main.button(), false);
  POINT closeFill{close.left + 2, (close.top + close.bottom) / 2};
  POINT closeCentre{(close.left + close.right) / 2, closeFill.y};
  POINT buttonBorder{(b.left + b.right) / 2, b.top};
  POINT buttonCentre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  int h = b.bottom - b.top;
  COLORREF pressedFace = skintest::GradientAt(v.buttonPressed, h / 2 - 1, h - 2);

  struct Shot {
    const char* name;
    POINT pointer;
    bool buttonDown;
    POINT probe;
    COLORREF want;
  };
  const Shot shots[] = {
      {"state-close-hot", closeCentre, false, closeFill, skintest::Ref(v.closeHot)},
      {"state-close-pressed", closeCentre, true, closeFill, skintest::Ref(v.closePressed)},
      {"state-button-hot", buttonCentre, false, buttonBorder, skintest::Ref(v.buttonBorderHot)},
      {"state-button-pressed", buttonCentre, true, {b.left + 4, b.top + h / 2}, pressedFace},
  };
  for (const Shot& s : shots) {
    skintest::MoveMouse(wr.left + s.pointer.x, wr.top + s.pointer.y);
    if (s.buttonDown) skintest::MouseButton(true);
    COLORREF seen = 0;
    EXPECT_TRUE(skintest::WaitForColour(w, s.probe.x, s.probe.y, s.want, 4, &seen)) << s.name << " " << skintest::Hex(seen);
    zt::test::SaveBmp(zt::test::CaptureWindow(w), ShotPath(s.name));
    // Let go off to the side, so neither button is clicked.
    skintest::MoveMouse(wr.left + 10, wr.bottom + 40);
    if (s.buttonDown) skintest::MouseButton(false);
  }
  EXPECT_FALSE(main.destroyed());
  EXPECT_EQ(main.clicks(), 0);

  // In the background, with its push button disabled.
  EnableWindow(main.button(), FALSE);
  MainWindow other("other", kLeft, kTop + 200);
  RECT client = skintest::RectIn(w, w, true);
  COLORREF seen = 0;
  EXPECT_TRUE(skintest::WaitForColour(w, close.left - 2, closeFill.y,
                                      skintest::GradientAt(v.captionInactive, closeFill.y - 1, client.top - 2), 4, &seen))
      << skintest::Hex(seen);
  EXPECT_TRUE(skintest::WaitForColour(w, b.left + 4, b.top + h / 2, skintest::Ref(v.buttonFaceDisabled), 0, &seen))
      << skintest::Hex(seen);
  zt::test::SaveBmp(zt::test::CaptureWindow(w), ShotPath("state-inactive-disabled"));
}

// The "完成" box in each skin of the set, over a window of the same skin.
class SkinShotsBox : public testing::TestWithParam<int> {};

TEST_P(SkinShotsBox, DoneBoxOverTheWindow) {
  const int n = GetParam();
  ASSERT_NE(skintest::LoadAttach(), nullptr);
  ASSERT_EQ(skintest::AttachSkin(n), 1);
  const zt::skinlib::SkinValues v = skintest::SkinOf(n);
  skintest::MoveMouse(5, 5);
  MainWindow main(nullptr, kLeft, kTop);
  char name[32];
  wsprintfA(name, "done-box-%02d", n);
  bool ok = skintest::MessageBoxProbe::Run(main.get(), "完成", "提示", MB_OK | MB_TASKMODAL, [&](HWND box) {
    RECT client = skintest::RectIn(box, box, true);
    zt::test::Capture c = zt::test::CaptureWindow(box);
    // Taken once both the text area and the button strip are painted.
    if (!skintest::Near(c.at(client.left + 3, client.top + 3), skintest::Ref(v.boxBackground), 0)) return false;
    if (!skintest::Near(c.at(client.left + 3, client.bottom - 3), skintest::Ref(v.boxFooter), 0)) return false;
    zt::test::SaveBmp(c, ShotPath(name));
    return true;
  });
  EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinShotsBox, testing::Values(15, 1, 2, 33));

// Frames that ask for minimise and maximise boxes: both buttons drawn, the one not asked for
// dimmed; the picture is taken with the pointer over the minimise button.
TEST(SkinShotsFrames, MinimiseAndMaximiseButtons) {
  ASSERT_NE(skintest::LoadAttach(), nullptr);
  ASSERT_EQ(skintest::AttachSkin(15), 1);
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  struct Case {
    const char* name;
    DWORD boxes;
  };
  for (const Case& k : {Case{"frame-min-max", WS_MINIMIZEBOX | WS_MAXIMIZEBOX}, Case{"frame-min-only", WS_MINIMIZEBOX}}) {
    skintest::MoveMouse(5, 5);
    skintest::BoxedFrame main(k.boxes, kLeft, kTop);
    HWND w = main.get();
    RECT wr;
    GetWindowRect(w, &wr);
    RECT client = skintest::RectIn(w, w, true);
    RECT min = skintest::CaptionButtonOf(w, HTMINBUTTON);
    ASSERT_FALSE(IsRectEmpty(&min)) << k.name;
    int row = (min.top + min.bottom) / 2;
    COLORREF resting = skintest::GradientAt(v.caption, row - 1, client.top - 2), seen = 0;
    skintest::MoveMouse(wr.left + (min.left + min.right) / 2, wr.top + row);
    EXPECT_TRUE(skintest::WaitForPixel(w, min.left + 2, row, [&](COLORREF c) { return !skintest::Near(c, resting, 6); },
                                       &seen))
        << k.name << " " << skintest::Hex(seen);
    zt::test::SaveBmp(zt::test::CaptureWindow(w), ShotPath(k.name));
  }
  skintest::MoveMouse(5, 5);
}

}  // namespace
