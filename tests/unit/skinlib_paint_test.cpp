// The skin library drawing the program's main window, read back from the screen: every part
// in the skin's colours, the close button and the push button following real mouse input, and
// windows created later (a message box) skinned as well.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/win_test.h"
#include "tests/support/thread.h"
#include "tests/support/skinlib_harness.h"
#include "tests/unit/own_window.h"

namespace {

using skintest::MainWindow;
using zt::test::Capture;
using zt::test::CaptureWindow;
using zt::test::WaitUntil;

// Well away from the centre, where the program's own tests open its window.
constexpr int kLeft = 940, kTop = 80;

class SkinPaint : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(skintest::LoadAttach(), nullptr);
    ASSERT_EQ(skintest::AttachSkin(15), 1);
    v = skintest::SkinOf(15);
    MoveMouse(5, 5);
  }

  static void MoveMouse(int x, int y) { skintest::MoveMouse(x, y); }
  // Moves the pointer to a point given relative to the top-left corner of w's window.
  static void MoveMouseTo(HWND w, int x, int y) {
    RECT r;
    GetWindowRect(w, &r);
    MoveMouse(r.left + x, r.top + y);
  }
  static void KeepActive(HWND w) {
    if (GetForegroundWindow() != w) SetForegroundWindow(w);
  }

  // Caption colour at row y of the window, as the skin's gradient gives it over the band.
  COLORREF CaptionAt(HWND w, int y, bool active = true) const {
    RECT client = skintest::RectIn(w, w, true);
    return skintest::GradientAt(active ? v.caption : v.captionInactive, y - 1, client.top - 2);
  }

  zt::skinlib::SkinValues v;
};

struct Probe {
  const char* what;
  POINT at;  // relative to the top-left corner of the main window
  COLORREF want;
  int tolerance;
};

TEST_F(SkinPaint, EveryPartOfTheWindowHasTheSkinsColours) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  SetFocus(main.edit());
  RECT client = skintest::RectIn(w, w, true);
  RECT close = skintest::CloseButtonOf(w);
  ASSERT_FALSE(IsRectEmpty(&close));
  RECT button = skintest::RectIn(w, main.button(), false);
  RECT edit = skintest::RectIn(w, main.edit(), false);
  RECT label = skintest::RectIn(w, main.label(), false);
  int captionRow = (client.top + 1) / 2;
  int buttonRow = (button.bottom - button.top) / 2;

  const std::vector<Probe> probes = {
      {"caption, upper row", {close.left - 2, 2}, CaptionAt(w, 2), 4},
      {"caption, middle row", {close.left - 2, captionRow}, CaptionAt(w, captionRow), 4},
      {"caption, lowest row", {close.left - 2, client.top - 2}, CaptionAt(w, client.top - 2), 4},
      {"frame, left edge", {0, client.top + 30}, skintest::Ref(v.frame), 0},
      {"frame, bottom edge", {100, MainWindow::kHeight - 1}, skintest::Ref(v.frame), 0},
      {"frame, inner line", {client.left - 1, client.top + 30}, skintest::Ref(v.frameHighlight), 0},
      {"client background", {client.left + 4, client.top + 4}, skintest::Ref(v.face), 0},
      {"label background", {label.right - 3, label.top + 8}, skintest::Ref(v.face), 0},
      {"button border", {(button.left + button.right) / 2, button.top}, skintest::Ref(v.buttonBorder), 0},
      {"button face", {button.left + 4, button.top + buttonRow},
       skintest::GradientAt(v.button, buttonRow - 1, button.bottom - button.top - 2), 4},
      {"edit border, focused", {(edit.left + edit.right) / 2, edit.top}, skintest::Ref(v.editBorderFocused), 0},
      {"edit background", {edit.left + 4, (edit.top + edit.bottom) / 2}, skintest::Ref(v.editBackground), 0},
  };
  for (const Probe& p : probes) {
    COLORREF seen = 0;
    EXPECT_TRUE(skintest::WaitForPixel(
        w, p.at.x, p.at.y,
        [&](COLORREF c) {
          KeepActive(w);
          return skintest::Near(c, p.want, p.tolerance);
        },
        &seen))
        << p.what << " at " << p.at.x << "," << p.at.y << ": saw " << skintest::Hex(seen) << ", want "
        << skintest::Hex(p.want);
  }
}

TEST_F(SkinPaint, OuterSizeStaysAndClientAreaDoesNotShrink) {
  MainWindow main(nullptr, kLeft, kTop);
  RECT nc{0, 0, 0, 0};
  AdjustWindowRectEx(&nc, WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, FALSE, 0);
  RECT wr, cr;
  GetWindowRect(main.get(), &wr);
  GetClientRect(main.get(), &cr);
  EXPECT_EQ(wr.right - wr.left, MainWindow::kWidth);
  EXPECT_EQ(wr.bottom - wr.top, MainWindow::kHeight);
  EXPECT_GE(cr.right, MainWindow::kWidth - (nc.right - nc.left));
  EXPECT_GE(cr.bottom, MainWindow::kHeight - (nc.bottom - nc.top));
}

TEST_F(SkinPaint, CloseButtonLightsUnderThePointerDarkensWhileHeldAndClearsOnLeave) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT close = skintest::CloseButtonOf(w);
  ASSERT_FALSE(IsRectEmpty(&close));
  // Beside the cross, inside the button's fill.
  POINT fill{close.left + 2, (close.top + close.bottom) / 2};
  POINT centre{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
  COLORREF resting = CaptionAt(w, fill.y);
  COLORREF seen = 0;

  ASSERT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, resting, 4, &seen)) << skintest::Hex(seen);
  MoveMouseTo(w, centre.x, centre.y);
  EXPECT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, skintest::Ref(v.closeHot), 0, &seen))
      << "hover: " << skintest::Hex(seen);
  skintest::MouseButton(true);
  EXPECT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, skintest::Ref(v.closePressed), 0, &seen))
      << "pressed: " << skintest::Hex(seen);
  // Held and dragged off the button: no longer pressed; back on it: pressed again.
  MoveMouseTo(w, 40, close.bottom + 40);
  EXPECT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, resting, 4, &seen)) << "dragged off: " << skintest::Hex(seen);
  MoveMouseTo(w, centre.x, centre.y);
  EXPECT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, skintest::Ref(v.closePressed), 0, &seen))
      << "dragged back: " << skintest::Hex(seen);
  MoveMouseTo(w, 40, close.bottom + 40);
  skintest::MouseButton(false);
  EXPECT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, resting, 4, &seen)) << "released off: " << skintest::Hex(seen);
  EXPECT_FALSE(main.destroyed());

  // Hover, then leave into the client area and off the window entirely.
  for (POINT away : {POINT{40, close.bottom + 40}, POINT{-30, -30}}) {
    MoveMouseTo(w, centre.x, centre.y);
    EXPECT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, skintest::Ref(v.closeHot), 0, &seen));
    MoveMouseTo(w, away.x, away.y);
    EXPECT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, resting, 4, &seen))
        << "left to " << away.x << "," << away.y << ": " << skintest::Hex(seen);
  }
}

TEST_F(SkinPaint, CloseButtonClickClosesOnlyWhenReleasedOnIt) {
  struct Case {
    const char* what;
    bool releaseOnButton;
  };
  for (const Case& c : {Case{"released on the button", true}, Case{"released beside it", false}}) {
    SCOPED_TRACE(c.what);
    MainWindow main(nullptr, kLeft, kTop);
    HWND w = main.get();
    RECT close = skintest::CloseButtonOf(w);
    ASSERT_FALSE(IsRectEmpty(&close));
    POINT fill{close.left + 2, (close.top + close.bottom) / 2};
    MoveMouseTo(w, (close.left + close.right) / 2, (close.top + close.bottom) / 2);
    ASSERT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, skintest::Ref(v.closeHot), 0));
    skintest::MouseButton(true);
    ASSERT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, skintest::Ref(v.closePressed), 0));
    if (!c.releaseOnButton) MoveMouseTo(w, close.left - 30, fill.y);
    skintest::MouseButton(false);
    if (c.releaseOnButton) {
      EXPECT_TRUE(WaitUntil([&] { return main.destroyed(); }));
      EXPECT_EQ(main.closeRequests(), 1);
    } else {
      EXPECT_TRUE(skintest::WaitForColour(w, fill.x, fill.y, CaptionAt(w, fill.y), 4));
      EXPECT_FALSE(main.destroyed());
      EXPECT_EQ(main.closeRequests(), 0);
    }
    MoveMouse(5, 5);
  }
}

TEST_F(SkinPaint, PushButtonFollowsHoverPressAndClick) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT b = skintest::RectIn(w, main.button(), false);
  int h = b.bottom - b.top;
  POINT face{b.left + 4, b.top + h / 2};
  POINT border{(b.left + b.right) / 2, b.top};
  auto faceOf = [&](const zt::skinlib::Gradient& g) { return skintest::GradientAt(g, h / 2 - 1, h - 2); };
  COLORREF seen = 0;

  ASSERT_TRUE(skintest::WaitForColour(w, face.x, face.y, faceOf(v.button), 4, &seen)) << skintest::Hex(seen);
  MoveMouseTo(w, (b.left + b.right) / 2, b.top + h / 2);
  EXPECT_TRUE(skintest::WaitForColour(w, face.x, face.y, faceOf(v.buttonHot), 4, &seen)) << "hot " << skintest::Hex(seen);
  EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, skintest::Ref(v.buttonBorderHot), 0, &seen))
      << "hot border " << skintest::Hex(seen);
  skintest::MouseButton(true);
  EXPECT_TRUE(skintest::WaitForColour(w, face.x, face.y, faceOf(v.buttonPressed), 4, &seen))
      << "pressed " << skintest::Hex(seen);
  skintest::MouseButton(false);
  EXPECT_TRUE(WaitUntil([&] { return main.clicks() == 1; }));
  EXPECT_TRUE(skintest::WaitForColour(w, face.x, face.y, faceOf(v.buttonHot), 4, &seen))
      << "released " << skintest::Hex(seen);
  MoveMouseTo(w, 10, b.bottom + 30);
  EXPECT_TRUE(skintest::WaitForColour(w, face.x, face.y, faceOf(v.button), 4, &seen)) << "left " << skintest::Hex(seen);
  EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, skintest::Ref(v.buttonBorder), 0, &seen))
      << "left border " << skintest::Hex(seen);

  // Pressed, then dragged off while held: back to resting, and no click on release.
  MoveMouseTo(w, (b.left + b.right) / 2, b.top + h / 2);
  skintest::MouseButton(true);
  EXPECT_TRUE(skintest::WaitForColour(w, face.x, face.y, faceOf(v.buttonPressed), 4, &seen));
  MoveMouseTo(w, 10, b.bottom + 30);
  EXPECT_TRUE(skintest::WaitForColour(w, face.x, face.y, faceOf(v.button), 4, &seen))
      << "dragged off " << skintest::Hex(seen);
  skintest::MouseButton(false);
  // Input comes in order: once a click after it has arrived, the release has come and gone.
  RECT wr;
  GetWindowRect(w, &wr);
  EXPECT_TRUE(zt::test::ClickUntil({wr.left + (b.left + b.right) / 2, wr.top + b.top + h / 2},
                                   [&] { return main.clicks() >= 2; }));
  EXPECT_EQ(main.clicks(), 2) << "the release dragged off the button clicked it";
}

TEST_F(SkinPaint, PushButtonStaysSkinnedThroughFocusAndEnableChanges) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT b = skintest::RectIn(w, main.button(), false);
  int h = b.bottom - b.top;
  // The focus ring is dotted, three pixels in; find a lit dot on its left side.
  POINT ring{b.left + 3, b.top + 3 + ((h / 2) | 1) - 1};
  if ((3 + ring.y - b.top) % 2) ++ring.y;
  POINT face{b.left + 5, b.top + h / 2};
  COLORREF seen = 0;

  SetFocus(main.edit());
  COLORREF unfocused = skintest::GradientAt(v.button, ring.y - b.top - 1, h - 2);
  EXPECT_TRUE(skintest::WaitForColour(w, ring.x, ring.y, unfocused, 4, &seen)) << skintest::Hex(seen);
  SetFocus(main.button());
  EXPECT_TRUE(skintest::WaitForColour(w, ring.x, ring.y, skintest::Ref(v.focusRing), 0, &seen)) << skintest::Hex(seen);
  SetFocus(main.edit());
  EXPECT_TRUE(skintest::WaitForColour(w, ring.x, ring.y, unfocused, 4, &seen)) << skintest::Hex(seen);

  EnableWindow(main.button(), FALSE);
  EXPECT_TRUE(skintest::WaitForColour(w, face.x, face.y, skintest::Ref(v.buttonFaceDisabled), 0, &seen))
      << skintest::Hex(seen);
  EnableWindow(main.button(), TRUE);
  EXPECT_TRUE(skintest::WaitForColour(w, face.x, face.y, skintest::GradientAt(v.button, h / 2 - 1, h - 2), 4, &seen))
      << skintest::Hex(seen);
}

TEST_F(SkinPaint, EditBorderFollowsTheFocus) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT e = skintest::RectIn(w, main.edit(), false);
  POINT border{(e.left + e.right) / 2, e.bottom - 1};
  SetFocus(main.button());
  EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, skintest::Ref(v.editBorder), 0));
  SetFocus(main.edit());
  EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, skintest::Ref(v.editBorderFocused), 0));
  SetFocus(main.button());
  EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, skintest::Ref(v.editBorder), 0));
}

TEST_F(SkinPaint, CaptionFollowsActivationAndANewTitle) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT close = skintest::CloseButtonOf(w);
  POINT probe{close.left - 2, (close.top + close.bottom) / 2};
  COLORREF seen = 0;
  ASSERT_TRUE(skintest::WaitForPixel(w, probe.x, probe.y, [&](COLORREF c) {
    KeepActive(w);
    return skintest::Near(c, CaptionAt(w, probe.y), 4);
  }));

  {
    MainWindow other("other", kLeft, kTop + 200);
    SetForegroundWindow(other.get());
    EXPECT_TRUE(skintest::WaitForColour(w, probe.x, probe.y, CaptionAt(w, probe.y, false), 4, &seen))
        << "inactive " << skintest::Hex(seen);
    EXPECT_TRUE(skintest::WaitForColour(w, 0, 60, skintest::Ref(v.frameInactive), 0, &seen)) << skintest::Hex(seen);
  }
  SetForegroundWindow(w);
  EXPECT_TRUE(skintest::WaitForColour(w, probe.x, probe.y, CaptionAt(w, probe.y), 4, &seen))
      << "active again " << skintest::Hex(seen);

  // The system's own caption drawing on a title change must not show through.
  SetWindowTextA(w, "已经运行：12秒");
  // What the change left to paint is painted before the caption is read.
  zt::test::WaitForPainted();
  EXPECT_TRUE(skintest::WaitForColour(w, probe.x, probe.y, CaptionAt(w, probe.y), 4, &seen))
      << "new title " << skintest::Hex(seen);
  EXPECT_TRUE(skintest::WaitForColour(w, 0, 60, skintest::Ref(v.frame), 0, &seen)) << skintest::Hex(seen);
}

TEST_F(SkinPaint, DraggingTheCaptionMovesTheWindow) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT close = skintest::CloseButtonOf(w);
  RECT before;
  GetWindowRect(w, &before);
  // On the title, and on the title's left end near the icon.
  for (POINT grip : {POINT{close.left - 20, (close.top + close.bottom) / 2}, POINT{40, (close.top + close.bottom) / 2}}) {
    SCOPED_TRACE(testing::Message() << "grip at " << grip.x << "," << grip.y);
    RECT start;
    GetWindowRect(w, &start);
    auto at = [&](int step) {
      RECT now;
      GetWindowRect(w, &now);
      return now.left == start.left - 10 * step && now.top == start.top + 8 * step;
    };
    // The drag comes from another thread: the system's move loop runs inside this thread's
    // pump. Each step waits for the one before it to have taken effect: the pointer may leave
    // the grip only once the loop holds the capture, and the button comes up only once the
    // window stands where the last move put it. Fired blind, a late pointer event of an
    // earlier step (Wine also hears of each move from the X server, later) could land between
    // the last move and the release, and the window would stop short.
    const DWORD self = GetCurrentThreadId();
    auto inMoveLoop = [self] {
      GUITHREADINFO gui{};
      gui.cbSize = sizeof gui;
      return GetGUIThreadInfo(self, &gui) && (gui.flags & GUI_INMOVESIZE);
    };
    auto waitFor = [](auto cond) {
      for (DWORD until = GetTickCount() + 5000; GetTickCount() < until; Sleep(2)) {
        if (cond()) return true;
      }
      return cond();
    };
    const char* failed = nullptr;
    zt::test::Thread hand([&] {
      const POINT press{start.left + grip.x, start.top + grip.y};
      MoveMouse(press.x, press.y);
      if (!waitFor([&] {
            POINT p;
            return GetCursorPos(&p) && p.x == press.x && p.y == press.y;
          })) {
        failed = "the pointer did not reach the grip";
      }
      skintest::MouseButton(true);
      if (!failed && !waitFor(inMoveLoop)) failed = "the press started no move loop";
      for (int step = 1; step <= 4 && !failed; ++step) {
        MoveMouse(press.x - 10 * step, press.y + 8 * step);
        if (!waitFor([&] { return at(step); })) failed = "the window did not follow the pointer";
        if (!failed && !inMoveLoop()) failed = "the move loop ended before the button came up";
      }
      skintest::MouseButton(false);
    });
    EXPECT_TRUE(WaitUntil([&] { return !inMoveLoop() && at(4); }));
    hand.join();
    EXPECT_EQ(failed, nullptr) << failed;
  }
  RECT after;
  GetWindowRect(w, &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_FALSE(main.destroyed());
}

TEST_F(SkinPaint, MessageBoxShownLaterIsSkinned) {
  MainWindow main(nullptr, kLeft, kTop);
  std::string report = "never inspected";
  bool ok = skintest::MessageBoxProbe::Run(main.get(), "完成", "提示", MB_OK | MB_TASKMODAL, [&](HWND box) {
    RECT client = skintest::RectIn(box, box, true);
    HWND okButton = GetDlgItem(box, IDOK);
    if (!okButton) return false;
    RECT b = skintest::RectIn(box, okButton, false);
    Capture c = CaptureWindow(box);
    RECT close = skintest::CloseButtonOf(box);
    struct {
      const char* what;
      POINT at;
      COLORREF want;
      int tolerance;
    } probes[] = {
        {"background", {client.left + 3, client.top + 3}, skintest::Ref(v.boxBackground), 0},
        {"footer", {client.left + 3, client.bottom - 3}, skintest::Ref(v.boxFooter), 0},
        {"default button border", {(b.left + b.right) / 2, b.bottom - 1}, skintest::Ref(v.buttonBorderDefault), 0},
        {"frame", {0, (client.top + client.bottom) / 2}, skintest::Ref(v.frame), 0},
        {"caption", {close.left - 2, (close.top + close.bottom) / 2},
         skintest::GradientAt(v.caption, (close.top + close.bottom) / 2 - 1, client.top - 2), 4},
    };
    report.clear();
    for (const auto& p : probes) {
      COLORREF seen = c.at(p.at.x, p.at.y);
      if (!skintest::Near(seen, p.want, p.tolerance))
        report += std::string(p.what) + ": saw " + skintest::Hex(seen) + " want " + skintest::Hex(p.want) + "; ";
    }
    return report.empty();
  });
  EXPECT_TRUE(ok) << report;
}

TEST_F(SkinPaint, ASecondSkinReplacesTheFirst) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT client = skintest::RectIn(w, w, true);
  POINT inside{client.left + 4, client.top + 4};
  ASSERT_TRUE(skintest::WaitForColour(w, inside.x, inside.y, skintest::Ref(v.face), 0));
  ASSERT_EQ(skintest::AttachSkin(2), 1);
  zt::skinlib::SkinValues other = skintest::SkinOf(2);
  ASSERT_NE(skintest::Ref(other.face), skintest::Ref(v.face));
  COLORREF seen = 0;
  EXPECT_TRUE(skintest::WaitForColour(w, inside.x, inside.y, skintest::Ref(other.face), 0, &seen)) << skintest::Hex(seen);
  EXPECT_TRUE(skintest::WaitForColour(w, 0, 60, skintest::Ref(other.frame), 0, &seen)) << skintest::Hex(seen);
}

// A point of the caption where the hit test answers HTSYSMENU, relative to the window.
POINT SystemMenuSpot(HWND w) {
  RECT wr;
  GetWindowRect(w, &wr);
  RECT client = skintest::RectIn(w, w, true);
  int row = client.top / 2;
  for (int x = 0; x < 40; ++x)
    if (SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(wr.left + x, wr.top + row)) == HTSYSMENU) return {x + 4, row};
  return {-1, -1};
}

// The system menu runs its own loop inside this thread's pump, so another thread gives the
// input, watches for the menu window and closes it again with Esc.
bool MenuOpensFrom(const std::function<void()>& give) {
  bool seen = false, done = false;
  const DWORD self = GetCurrentThreadId();
  auto inMenu = [&] {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    return GetGUIThreadInfo(self, &gui) && (gui.flags & GUI_INMENUMODE);
  };
  zt::test::Thread hand([&] {
    give();
    for (DWORD until = GetTickCount() + 5000; !seen && GetTickCount() < until; Sleep(10)) seen = skintest::VisibleMenuWindow();
    for (DWORD until = GetTickCount() + 5000; (inMenu() || skintest::VisibleMenuWindow()) && GetTickCount() < until;
         Sleep(100)) {
      zt::test::PressKey(VK_ESCAPE, true);
      zt::test::PressKey(VK_ESCAPE, false);
    }
    done = true;
  });
  WaitUntil([&] { return done; }, 15000);
  hand.join();
  return seen;
}

TEST_F(SkinPaint, TheIconOpensTheSystemMenuAndAltSpaceDoesToo) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  POINT icon = SystemMenuSpot(w);
  ASSERT_GE(icon.x, 0) << "no system menu spot on the caption";
  RECT wr;
  GetWindowRect(w, &wr);
  EXPECT_TRUE(MenuOpensFrom([&] { zt::test::ClickAt({wr.left + icon.x, wr.top + icon.y}); })) << "click on the icon";
  MoveMouse(5, 5);
  KeepActive(w);
  EXPECT_TRUE(MenuOpensFrom([&] {
    zt::test::PressKey(VK_MENU, true);
    zt::test::PressKey(VK_SPACE, true);
    zt::test::PressKey(VK_SPACE, false);
    zt::test::PressKey(VK_MENU, false);
  })) << "Alt+Space";
  EXPECT_FALSE(main.destroyed());
  EXPECT_EQ(main.closeRequests(), 0);
}

TEST_F(SkinPaint, ADoubleClickOnTheIconClosesTheWindow) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  POINT icon = SystemMenuSpot(w);
  ASSERT_GE(icon.x, 0);
  RECT wr;
  GetWindowRect(w, &wr);
  zt::test::Thread hand([&] { zt::test::DoubleClickAt({wr.left + icon.x, wr.top + icon.y}); });
  EXPECT_TRUE(WaitUntil([&] { return main.destroyed(); }));
  hand.join();
  EXPECT_EQ(main.closeRequests(), 1);
}

// Pixels of the focus ring's colour inside the button, where nothing else has that colour.
int RingPixels(HWND w, HWND button, COLORREF ring) {
  RECT b = skintest::RectIn(w, button, false);
  Capture c = CaptureWindow(w);
  int n = 0;
  for (int y = b.top + 2; y < b.bottom - 2; ++y)
    for (int x = b.left + 2; x < b.right - 2; ++x) n += c.at(x, y) == ring;
  return n;
}

// True once the button's face shows the skin's resting button (neither hot nor pressed).
bool RestsAgain(HWND w, HWND button) {
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  RECT b = skintest::RectIn(w, button, false);
  int h = b.bottom - b.top;
  return skintest::WaitForColour(w, b.left + 4, b.top + h / 2, skintest::GradientAt(v.button, h / 2 - 1, h - 2), 4);
}

// A real left click in the middle of a rectangle given relative to the top-left corner of w's
// window, until it acted.
bool ClickIn(HWND w, RECT r, const std::function<bool()>& acted) {
  RECT wr;
  GetWindowRect(w, &wr);
  return zt::test::ClickUntil({wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2}, acted);
}

// The focus ring stays hidden while only the mouse is used and, once Tab has shown it, stays
// shown for that window; the edit box's focus border never depends on it.
TEST_F(SkinPaint, FocusCuesHideForTheMouseUntilTheKeyboardShowsThem) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  const COLORREF ring = skintest::Ref(v.focusRing);
  RECT b = skintest::RectIn(w, main.button(), false);
  RECT e = skintest::RectIn(w, main.edit(), false);
  POINT border{(e.left + e.right) / 2, e.bottom - 1};
  COLORREF seen = 0;

  ASSERT_TRUE(ClickIn(w, e, [&] { return GetFocus() == main.edit(); }));
  EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, skintest::Ref(v.editBorderFocused), 0, &seen))
      << "edit focused by the mouse: " << skintest::Hex(seen);

  ASSERT_TRUE(ClickIn(w, b, [&] { return main.clicks() == 1 && GetFocus() == main.button(); }));
  MoveMouse(5, 5);  // the hot border is the accent too
  EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, skintest::Ref(v.editBorder), 0, &seen))
      << "edit without the focus: " << skintest::Hex(seen);
  EXPECT_EQ(RingPixels(w, main.button(), ring), 0) << "focused by the mouse";

  // The window moves no focus itself: the key alone shows the cues.
  zt::test::PressKey(VK_TAB, true);
  zt::test::PressKey(VK_TAB, false);
  EXPECT_TRUE(WaitUntil([&] { return RingPixels(w, main.button(), ring) > 8; })) << "after Tab";

  // Shown by the keyboard, the cues stay through mouse clicks.
  ASSERT_TRUE(ClickIn(w, e, [&] { return GetFocus() == main.edit(); }));
  EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, skintest::Ref(v.editBorderFocused), 0, &seen))
      << "edit clicked after Tab: " << skintest::Hex(seen);
  ASSERT_TRUE(ClickIn(w, b, [&] { return main.clicks() == 2 && GetFocus() == main.button(); }));
  MoveMouse(5, 5);
  // Read once the button has painted itself at rest again, after the click and the leave.
  EXPECT_TRUE(RestsAgain(w, main.button()));
  EXPECT_GT(RingPixels(w, main.button(), ring), 8) << "clicked after Tab";

  // The keyboard showed them for that window only: another one clicked hides its own.
  MainWindow other(nullptr, kLeft, kTop + 200);
  HWND o = other.get();
  ASSERT_TRUE(ClickIn(o, skintest::RectIn(o, other.button(), false),
                      [&] { return other.clicks() == 1 && GetFocus() == other.button(); }));
  MoveMouse(5, 5);
  EXPECT_TRUE(RestsAgain(o, other.button()));
  EXPECT_EQ(RingPixels(o, other.button(), ring), 0) << "another window, focused by the mouse";
}

TEST_F(SkinPaint, TheDefaultButtonOfAMessageBoxHasAStrongerBorder) {
  MainWindow main(nullptr, kLeft, kTop);
  std::string report = "never inspected";
  bool ok = skintest::MessageBoxProbe::Run(main.get(), "完成", "提示", MB_OKCANCEL | MB_TASKMODAL, [&](HWND box) {
    HWND okButton = GetDlgItem(box, IDOK), cancel = GetDlgItem(box, IDCANCEL);
    if (!okButton || !cancel) return false;
    Capture c = CaptureWindow(box);
    report.clear();
    struct {
      const char* what;
      HWND button;
      COLORREF outer, second;  // the border's outer line and the line just inside it
    } cases[] = {
        {"default", okButton, skintest::Ref(v.buttonBorderDefault), skintest::Ref(v.buttonBorderDefault)},
        {"plain", cancel, skintest::Ref(v.buttonBorder), 0},
    };
    for (const auto& k : cases) {
      RECT r = skintest::RectIn(box, k.button, false);
      int x = (r.left + r.right) / 2;
      COLORREF outer = c.at(x, r.bottom - 1), second = c.at(x, r.bottom - 2);
      if (outer != k.outer) report += std::string(k.what) + " outer " + skintest::Hex(outer) + "; ";
      if (k.second && second != k.second) report += std::string(k.what) + " second " + skintest::Hex(second) + "; ";
      if (!k.second && second == k.outer) report += std::string(k.what) + " has a second line; ";
    }
    return report.empty();
  });
  EXPECT_TRUE(ok) << report;
}

// A frame asking for minimise and maximise boxes gets working buttons for them.
TEST_F(SkinPaint, MinimiseAndMaximiseButtonsWork) {
  struct Case {
    const char* what;
    DWORD boxes;
  };
  for (const Case& k : {Case{"both boxes", WS_MINIMIZEBOX | WS_MAXIMIZEBOX}, Case{"minimise box only", WS_MINIMIZEBOX}}) {
    SCOPED_TRACE(k.what);
    skintest::BoxedFrame main(k.boxes, kLeft, kTop);
    HWND w = main.get();
    RECT close = skintest::CloseButtonOf(w), max = skintest::CaptionButtonOf(w, HTMAXBUTTON),
         min = skintest::CaptionButtonOf(w, HTMINBUTTON);
    ASSERT_FALSE(IsRectEmpty(&close));
    ASSERT_FALSE(IsRectEmpty(&max));
    ASSERT_FALSE(IsRectEmpty(&min));
    EXPECT_LE(max.right, close.left);
    EXPECT_LE(min.right, max.left);
    POINT maxAt{(max.left + max.right) / 2, (max.top + max.bottom) / 2};
    POINT minAt{(min.left + min.right) / 2, (min.top + min.bottom) / 2};
    POINT fill{min.left + 2, minAt.y};
    COLORREF resting = CaptionAt(w, fill.y), seen = 0;

    // Under the pointer the button lifts from the caption.
    MoveMouseTo(w, minAt.x, minAt.y);
    EXPECT_TRUE(skintest::WaitForPixel(w, fill.x, fill.y, [&](COLORREF c) { return !skintest::Near(c, resting, 6); }, &seen))
        << "hot minimise " << skintest::Hex(seen);
    MoveMouse(5, 5);

    auto screen = [&](POINT at) {
      RECT wr;
      GetWindowRect(w, &wr);
      return POINT{wr.left + at.x, wr.top + at.y};
    };
    // Wine under Xvfb has no window manager to keep a window maximised once its shape changes,
    // so what is checked is the command the click gives.
    const int maximised = (k.boxes & WS_MAXIMIZEBOX) ? 1 : 0;
    if (maximised) {
      EXPECT_TRUE(zt::test::ClickUntil(screen(maxAt), [&] { return main.commands(SC_MAXIMIZE) >= 1; })) << "maximise";
    } else {
      zt::test::ClickAt(screen(maxAt));  // what it did shows once the next click has come
    }
    if (IsZoomed(w)) ShowWindow(w, SW_RESTORE);
    MoveMouse(5, 5);
    EXPECT_TRUE(zt::test::ClickUntil(screen(minAt), [&] { return IsIconic(w) != FALSE; })) << "minimise";
    // Input comes in order: the click on the maximise button came and went before this one.
    EXPECT_EQ(main.commands(SC_MAXIMIZE), maximised) << "a disabled maximise button does nothing";
    EXPECT_FALSE(main.destroyed());
    MoveMouse(5, 5);
  }
}

// A window's data (its properties, its user data) is anyone's to write: another process of the
// user can set them on our windows. A skinned frame with a push button and an edit box, of
// procedures that read none of it, gets every property it carries and its user data set to
// an address of nothing; then keys, paint and the mouse. The skin follows nothing written there:
// nothing faults, and it still paints each part.
TEST_F(SkinPaint, WhatAnyoneWritesIntoTheWindowsDataIsIgnored) {
  zt::test::OwnWindow frame("SkinTestPlainFrame", "Zelvotap", skintest::BoxedFrame::kMainStyle | WS_VISIBLE, nullptr,
                            kLeft, kTop, MainWindow::kWidth, MainWindow::kHeight);
  HWND w = frame.get();
  ASSERT_TRUE(w);
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  auto child = [&](DWORD ex, const char* cls, DWORD style, int x, int y, int width, int height) {
    HWND c = CreateWindowExA(ex, cls, "设置", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, width, height, w,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return c;
  };
  HWND button = child(0, "BUTTON", BS_PUSHBUTTON, 152, 40, 56, 24);
  HWND edit = child(WS_EX_CLIENTEDGE, "EDIT", ES_AUTOHSCROLL, 32, 40, 96, 24);
  ASSERT_TRUE(button && edit);
  skintest::BringToFront(w);

  const HANDLE nothing = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(0x0BADF00D));
  int written = 0;
  for (HWND x : {w, button, edit}) {
    written += skintest::OverwriteProperties(x, nothing);
    SetWindowLongPtrA(x, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(nothing));
  }
  RecordProperty("properties overwritten", written);

  struct Input {
    const char* what;
    std::function<void()> give;
  } inputs[] = {
      {"keys", [&] {
         SetFocus(button);
         for (WPARAM vk : {VK_TAB, VK_SPACE, VK_LEFT}) {
           SendMessageA(button, WM_KEYDOWN, vk, 0);
           SendMessageA(button, WM_KEYUP, vk, 0);
         }
         SendMessageA(edit, WM_KEYDOWN, VK_TAB, 0);
         SetFocus(edit);
         zt::test::PressKey('7', true);
         zt::test::PressKey('7', false);
       }},
      {"paint", [&] { RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW); }},
      {"the mouse", [&] {
         RECT r;
         GetWindowRect(button, &r);
         MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
         SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
         SendMessageA(w, WM_NCMOUSEMOVE, HTCAPTION, 0);
         SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(r.left, r.top));
         MoveMouse(5, 5);
       }},
  };
  const RECT client = skintest::RectIn(w, w, true), b = skintest::RectIn(w, button, false),
             e = skintest::RectIn(w, edit, false);
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.what);
    in.give();
    zt::test::WaitForPainted();
    COLORREF seen = 0;
    EXPECT_TRUE(skintest::WaitForColour(w, client.left + 4, client.top + 4, skintest::Ref(v.face), 0, &seen))
        << "client " << skintest::Hex(seen);
    EXPECT_TRUE(skintest::WaitForPixel(
        w, 0, client.top + 30,
        [&](COLORREF c) { return c == skintest::Ref(v.frame) || c == skintest::Ref(v.frameInactive); }, &seen))
        << "frame " << skintest::Hex(seen);
    EXPECT_TRUE(skintest::WaitForPixel(
        w, (b.left + b.right) / 2, b.top,
        [&](COLORREF c) { return c == skintest::Ref(v.buttonBorder) || c == skintest::Ref(v.buttonBorderHot); },
        &seen))
        << "button border " << skintest::Hex(seen);
    EXPECT_TRUE(skintest::WaitForPixel(
        w, (e.left + e.right) / 2, e.top,
        [&](COLORREF c) { return c == skintest::Ref(v.editBorder) || c == skintest::Ref(v.editBorderFocused); },
        &seen))
        << "edit border " << skintest::Hex(seen);
  }
}

}  // namespace

// The skin hands a wide window's messages on wide: a text no code page spells (Thai, beside
// Chinese) comes back whole from the window and from its edit box.
TEST_F(SkinPaint, WideWindowsKeepTextsThatNoCodePageSpells) {
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  HWND edit = FindWindowExW(w, nullptr, L"Edit", nullptr);
  ASSERT_TRUE(w && edit);
  const std::wstring text = L"\u0E01\u4E2D";
  for (HWND x : {w, edit}) {
    ASSERT_TRUE(IsWindowUnicode(x));
    SetWindowTextW(x, text.c_str());
    wchar_t back[16] = {};
    GetWindowTextW(x, back, 16);
    EXPECT_EQ(std::wstring(back), text) << (x == w ? "the window" : "its edit box");
  }
}
