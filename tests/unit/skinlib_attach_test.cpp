// SkinH_AttachRes before any skin is in force: what it rejects leaves the windows exactly as
// they were, and a good skin then takes over windows that already exist.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/win_test.h"
#include "tests/support/skinlib_harness.h"

namespace {

using skintest::MainWindow;
using zt::test::Capture;
using zt::test::CaptureWindow;

// Below the stand-in target's window (top left, 1024 x 720 inside its frame), which end-to-end
// tests running meanwhile open, and apart from where other tests open windows.
constexpr int kLeft = 40, kTop = 780;

LONG_PTR ProcOf(HWND w) { return GetWindowLongPtrA(w, GWLP_WNDPROC); }
bool Subclassed(HWND w) { return ProcOf(w) != static_cast<LONG_PTR>(GetClassLongPtrA(w, GCLP_WNDPROC)); }

// The procedures of windows as they are now, to tell later whether anyone subclassed them
// since (the program subclasses its edit box itself).
struct Procedures {
  std::vector<std::pair<HWND, LONG_PTR>> was;
  explicit Procedures(std::initializer_list<HWND> windows) {
    for (HWND w : windows) was.push_back({w, ProcOf(w)});
  }
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// Waits until two captures in a row agree, so the comparison starts from a settled window.
Capture SettledCapture(HWND w) {
  Capture last = CaptureWindow(w);
  zt::test::WaitUntil([&] {
    zt::test::PumpFor(100);
    Capture now = CaptureWindow(w);
    bool same = now.pixels == last.pixels;
    last = std::move(now);
    return same;
  });
  return last;
}

// Differences inside the client area only: another test's window taking the activation
// changes the caption, which says nothing about the skin.
int CountDifferences(const Capture& a, const Capture& b, const RECT& client) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

TEST(SkinAttach, RejectedSkinsChangeNothingAndAGoodOneTakesOverExistingWindows) {
  if (!zt::test::InFreshProcess()) return;  // before any skin: a process keeps the one it attached
  skintest::AttachFn attach = skintest::LoadAttach();
  ASSERT_NE(attach, nullptr);
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  SetFocus(w);  // no caret blinking in the edit box between captures
  const Procedures own{w, main.button(), main.edit()};
  const Capture before = SettledCapture(w);
  RECT clientBefore, windowBefore;
  GetClientRect(w, &clientBefore);
  GetWindowRect(w, &windowBefore);

  const std::string good = skintest::SkinBytes(15);
  const int size = static_cast<int>(good.size());
  const std::string badMagic = Replace(good, ".SHE", ".SHX");
  const std::string badColour = Replace(good, "= #2F4560", "= #2F45G0");
  const std::string missingKey = Replace(good, "boxFooter", "; boxFooter");
  const std::string notASkin = "hello, world";
  struct Case {
    const char* what;
    const void* data;
    int length;
  };
  const std::vector<Case> cases = {
      {"no address and no length", nullptr, 0},
      {"no address with a length", nullptr, size},
      {"a skin with length 0", good.data(), 0},
      {"a negative length", good.data(), -1},
      {"cut in half", good.data(), size / 2},
      {"wrong magic", badMagic.data(), size},
      {"a malformed colour", badColour.data(), size},
      {"a required key missing", missingKey.data(), static_cast<int>(missingKey.size())},
      {"not a skin at all", notASkin.data(), static_cast<int>(notASkin.size())},
  };
  for (const Case& c : cases) EXPECT_EQ(attach(c.data, c.length, "", 0, 0, 0), 0) << c.what;

  // Nothing taken over, nothing repainted, and no watch on windows created from now on.
  for (const auto& [x, proc] : own.was) EXPECT_EQ(ProcOf(x), proc) << zt::test::ClassOf(x);
  {
    MainWindow later("later", kLeft + 300, kTop);
    EXPECT_FALSE(Subclassed(later.get()));
    EXPECT_FALSE(Subclassed(later.button()));
  }
  SetFocus(w);
  EXPECT_EQ(CountDifferences(before, SettledCapture(w), skintest::RectIn(w, w, true)), 0);

  // The first good skin takes over the window that already exists, children included.
  ASSERT_EQ(attach(good.data(), size, "", 0, 0, 0), 1);
  for (const auto& [x, proc] : own.was) EXPECT_NE(ProcOf(x), proc) << zt::test::ClassOf(x);
  EXPECT_FALSE(Subclassed(main.label()));  // the program's labels paint themselves
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  RECT client = skintest::RectIn(w, w, true);
  COLORREF seen = 0;
  EXPECT_TRUE(skintest::WaitForColour(w, client.left + 4, client.top + 4, skintest::Ref(v.face), 0, &seen))
      << skintest::Hex(seen);
  EXPECT_TRUE(skintest::WaitForPixel(
      w, 0, client.top + 30,
      [&](COLORREF c) { return c == skintest::Ref(v.frame) || c == skintest::Ref(v.frameInactive); }, &seen))
      << "frame " << skintest::Hex(seen);
  RECT label = skintest::RectIn(w, main.label(), false);
  EXPECT_TRUE(skintest::WaitForColour(w, label.right - 3, label.top + 8, skintest::Ref(v.face), 0, &seen))
      << "label " << skintest::Hex(seen);
  // The outer size stays; below the skin's own caption band (19 px at this 96 DPI, whatever
  // caption height the system's metrics hold) the client area fills the frame.
  RECT clientAfter, windowAfter;
  GetClientRect(w, &clientAfter);
  GetWindowRect(w, &windowAfter);
  EXPECT_TRUE(EqualRect(&windowAfter, &windowBefore));
  EXPECT_EQ(clientAfter.right, clientBefore.right);
  EXPECT_EQ(client.top - client.left, 19);
  EXPECT_EQ(clientAfter.bottom, windowAfter.bottom - windowAfter.top - client.top - client.left);

  // A rejected skin now keeps the one in force.
  EXPECT_EQ(attach(badColour.data(), size, "", 0, 0, 0), 0);
  zt::test::WaitForPainted();
  EXPECT_TRUE(skintest::WaitForColour(w, client.left + 4, client.top + 4, skintest::Ref(v.face), 0, &seen))
      << skintest::Hex(seen);
}

}  // namespace
