// The real program wearing its built-in skin 15: the main window and the "完成" box, read from
// the screen, and a real click on the skinned close button that ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/folders.h"
#include "tests/support/app_fixture.h"
#include "tests/support/win_test.h"
#include "tests/support/skinlib_harness.h"

namespace {

using zt::test::WaitUntil;

struct Probe {
  const char* what;
  POINT at;  // relative to the window's top-left corner
  COLORREF want;
  COLORREF alsoOk;  // a second acceptable colour (a state the test does not control)
  int tolerance;
};

std::string CheckProbes(HWND w, const std::vector<Probe>& probes) {
  zt::test::Capture c = zt::test::CaptureWindow(w);
  std::string report;
  for (const Probe& p : probes) {
    COLORREF seen = c.at(p.at.x, p.at.y);
    if (!skintest::Near(seen, p.want, p.tolerance) && !skintest::Near(seen, p.alsoOk, p.tolerance))
      report += std::string(p.what) + ": saw " + skintest::Hex(seen) + " want " + skintest::Hex(p.want) + "; ";
  }
  return report;
}

using zt::test::ChildOf;

using zt::test::ShotPath;

// The program's main window once it is shown and in front, the pointer out of its way; null
// when it never came.
HWND ShownMainWindow(zt::test::RunningProgram& program) {
  skintest::MoveMouse(5, 5);
  HWND main = program.WaitForMainWindow();
  return main && zt::test::BringToFront(main) ? main : nullptr;
}

// The program started with its main window in front, and the controls the skin draws.
struct ShownProgram {
  zt::test::RunningProgram program;
  HWND main = ShownMainWindow(program);
  HWND edit = main ? ChildOf(main, "Edit") : nullptr;
  HWND button = main ? ChildOf(main, "Button", "设置") : nullptr;
};

TEST(SkinnedProgram, MainWindowAndDoneBoxWearSkin15AndTheCloseButtonEndsIt) {
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  ShownProgram shown;
  auto& [program, main, edit, button] = shown;
  ASSERT_TRUE(main) << "no main window in front";
  HWND label = ChildOf(main, "ZelvotapLabel");  // 标签2, empty until a run starts
  ASSERT_TRUE(edit && button && label);

  RECT wr;
  GetWindowRect(main, &wr);
  EXPECT_EQ(wr.right - wr.left, 255);
  EXPECT_EQ(wr.bottom - wr.top, 138);
  RECT client = skintest::RectIn(main, main, true);
  RECT close = skintest::CloseButtonOf(main);
  ASSERT_FALSE(IsRectEmpty(&close));
  RECT e = skintest::RectIn(main, edit, false);
  RECT b = skintest::RectIn(main, button, false);
  RECT l = skintest::RectIn(main, label, false);
  int row = (close.top + close.bottom) / 2;
  const std::vector<Probe> mainProbes = {
      {"caption", {close.left - 2, row}, skintest::GradientAt(v.caption, row - 1, client.top - 2), 0, 4},
      {"frame", {0, client.top + 40}, skintest::Ref(v.frame), 0, 0},
      {"client", {client.left + 3, client.bottom - 3}, skintest::Ref(v.face), 0, 0},
      {"label", {(l.left + l.right) / 2, l.top + 8}, skintest::Ref(v.face), 0, 0},
      {"edit border", {(e.left + e.right) / 2, e.bottom - 1}, skintest::Ref(v.editBorder),
       skintest::Ref(v.editBorderFocused), 0},
      {"button border", {(b.left + b.right) / 2, b.bottom - 1}, skintest::Ref(v.buttonBorder), 0, 0},
  };
  std::string report = "not checked";
  EXPECT_TRUE(WaitUntil([&] { return (report = CheckProbes(main, mainProbes)).empty(); })) << report;
  zt::test::SaveBmp(zt::test::CaptureWindow(main), ShotPath("app-main"));

  // A one-second run ends with the completion box, skinned as well.
  ASSERT_TRUE(zt::test::ClickUntil(zt::test::CentreOf(edit), [&] { return zt::test::HasFocus(edit); }));
  ASSERT_TRUE(zt::test::TypeInto(edit, "1"));
  // The run shows itself at its first click tick.
  ASSERT_TRUE(zt::test::ClickUntil(zt::test::CentreOf(button), [&] { return !zt::test::WindowText(label).empty(); }));
  HWND box = zt::test::WaitForTopWindow(program.process().pid(), "#32770", "提示");
  ASSERT_TRUE(box) << "no completion box";
  HWND ok = GetDlgItem(box, IDOK);
  ASSERT_TRUE(ok);
  skintest::MoveMouse(5, 5);
  RECT bc = skintest::RectIn(box, box, true);
  RECT okr = skintest::RectIn(box, ok, false);
  const std::vector<Probe> boxProbes = {
      {"box background", {bc.left + 3, bc.top + 3}, skintest::Ref(v.boxBackground), 0, 0},
      {"box footer", {bc.left + 3, bc.bottom - 3}, skintest::Ref(v.boxFooter), 0, 0},
      {"box frame", {0, (bc.top + bc.bottom) / 2}, skintest::Ref(v.frame), 0, 0},
      {"box default button border", {(okr.left + okr.right) / 2, okr.bottom - 1},
       skintest::Ref(v.buttonBorderDefault), 0, 0},
  };
  EXPECT_TRUE(WaitUntil([&] { return (report = CheckProbes(box, boxProbes)).empty(); })) << report;
  // Brought up by a mouse click, the box shows no focus ring on its button.
  int ring = 0;
  {
    zt::test::Capture c = zt::test::CaptureWindow(box);
    for (int y = okr.top + 2; y < okr.bottom - 2; ++y)
      for (int x = okr.left + 2; x < okr.right - 2; ++x) ring += c.at(x, y) == skintest::Ref(v.focusRing);
  }
  EXPECT_EQ(ring, 0) << "focus ring pixels on 确定";
  zt::test::SaveBmp(zt::test::CaptureWindow(box), ShotPath("app-done-box"));
  ASSERT_TRUE(zt::test::ClickUntil(zt::test::CentreOf(ok), [&] { return !IsWindow(box); }));

  // The skinned close button is the real one: a click on it ends the program normally.
  ASSERT_TRUE(zt::test::BringToFront(main));
  ASSERT_TRUE(zt::test::ClickUntil({wr.left + (close.left + close.right) / 2, wr.top + row},
                                    [&] { return !program.process().Running(); }));
  DWORD code = 1234;
  EXPECT_TRUE(program.process().WaitExit(10000, &code));
  EXPECT_EQ(code, 0u);
}

// The caption icon is the system menu's, as on any window: a double-click on it closes the
// window and the program ends normally.
TEST(SkinnedProgram, ADoubleClickOnTheCaptionIconEndsTheProgram) {
  skintest::MoveMouse(5, 5);
  zt::test::RunningProgram program;
  HWND main = program.WaitForMainWindow();
  ASSERT_TRUE(main) << "no main window";
  ASSERT_TRUE(zt::test::BringToFront(main));
  RECT wr;
  GetWindowRect(main, &wr);
  RECT client = skintest::RectIn(main, main, true);
  POINT icon{-1, -1};
  for (int x = 0; x < 40 && icon.x < 0; ++x)
    if (SendMessageA(main, WM_NCHITTEST, 0, MAKELPARAM(wr.left + x, wr.top + client.top / 2)) == HTSYSMENU)
      icon = {wr.left + x + 4, wr.top + client.top / 2};
  ASSERT_GE(icon.x, 0) << "no system menu spot on the caption";
  zt::test::DoubleClickAt(icon);
  DWORD code = 1234;
  EXPECT_TRUE(program.process().WaitExit(10000, &code));
  EXPECT_EQ(code, 0u);
}

// Another program can set properties on our windows. Every property the program's skinned
// window, push button and edit box carry is overwritten from here with an address of nothing;
// then keys, a repaint and the pointer over the button. The program runs on, and still wears
// its skin.
TEST(SkinnedProgram, PropertiesWrittenFromOutsideChangeNothing) {
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  ShownProgram shown;
  auto& [program, main, edit, button] = shown;
  ASSERT_TRUE(main && edit && button) << "no main window in front";
  RECT client = skintest::RectIn(main, main, true);
  RECT b = skintest::RectIn(main, button, false);
  const std::vector<Probe> probes = {
      {"frame", {0, client.top + 40}, skintest::Ref(v.frame), skintest::Ref(v.frameInactive), 0},
      {"client", {client.left + 3, client.bottom - 3}, skintest::Ref(v.face), 0, 0},
      {"button border", {(b.left + b.right) / 2, b.bottom - 1}, skintest::Ref(v.buttonBorder),
       skintest::Ref(v.buttonBorderHot), 0},
  };
  std::string report = "not checked";
  ASSERT_TRUE(WaitUntil([&] { return (report = CheckProbes(main, probes)).empty(); })) << report;

  const HANDLE nothing = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(0x0BADF00D));
  for (HWND x : {main, button, edit}) skintest::OverwriteProperties(x, nothing);
  // Sent with a deadline: a program that faulted answers nothing.
  auto send = [](HWND to, UINT msg, WPARAM wp) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(to, msg, wp, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
  };
  for (WPARAM vk : {VK_TAB, VK_SPACE, VK_LEFT}) {
    EXPECT_TRUE(send(button, WM_KEYDOWN, vk)) << "no answer to a key";
    EXPECT_TRUE(send(button, WM_KEYUP, vk)) << "no answer to a key";
    PostMessageA(edit, WM_KEYDOWN, vk, 0);
  }
  RedrawWindow(main, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  skintest::MoveMouse(zt::test::CentreOf(button).x, zt::test::CentreOf(button).y);
  EXPECT_TRUE(send(main, WM_NCMOUSEMOVE, HTCAPTION)) << "no answer to the pointer";
  skintest::MoveMouse(5, 5);
  EXPECT_TRUE(WaitUntil([&] { return (report = CheckProbes(main, probes)).empty(); })) << report;
  EXPECT_TRUE(program.process().Running()) << "the program ended";
}

}  // namespace
