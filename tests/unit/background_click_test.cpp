#include "input/background_click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/click_messages.h"
#include "runtime/api.h"
#include "tests/support/call_sequence.h"
#include "tests/support/win_test.h"
#include "tests/unit/own_window.h"

namespace zt {
// Stands in namespace zt so that GoogleTest finds it by the argument's type and prints a failed
// comparison as readable numbers.
std::ostream& operator<<(std::ostream& os, const PostedMessage& m) {
  return os << "{" << m.message << ", " << m.wParam << ", " << m.lParam << "}";
}
}  // namespace zt

namespace {

using zt::PostedMessage;

using zt::test::Call;
using zt::test::CallSequence;

// Posts are recorded instead of sent for the life of the object.
class RecordedPosts : public CallSequence {
 public:
  RecordedPosts() { Answer<zt::api::PostMessageA>(TRUE); }
};

// The posts of the messages to one window, as the recorder writes them.
std::vector<Call> Posts(HWND to, const std::vector<PostedMessage>& messages) {
  std::vector<Call> out;
  for (const PostedMessage& m : messages) out.push_back({"PostMessageA", {to, zt::test::Message(m.message), m.wParam, m.lParam}});
  return out;
}

using zt::test::OwnWindow;

// Takes every message waiting for the window (or, for -1, posted to the thread with no window).
// What PeekMessage takes for "only the messages posted to no window", the thread's own.
const HWND kThreadMessages = reinterpret_cast<HWND>(static_cast<INT_PTR>(-1));

// Removes the messages without dispatching them, so the window procedure never handles the clicks.
// The queue is left empty for the next call.
std::vector<PostedMessage> TakeQueued(HWND w) {
  std::vector<PostedMessage> out;
  MSG m;
  while (PeekMessageA(&m, w, 0, 0, PM_REMOVE)) {
    out.push_back({m.message, static_cast<std::uint32_t>(m.wParam), static_cast<std::uint32_t>(m.lParam)});
  }
  return out;
}

// Returns void because ASSERT_TRUE needs it; a failure here ends this helper but not the test that
// called it. The position is read back until it matches, since the expected coordinates are worked
// out from it.
void MovePointer(int x, int y) {
  ASSERT_TRUE(SetCursorPos(x, y));
  POINT p{};
  ASSERT_TRUE(zt::test::WaitUntil([&] { return GetCursorPos(&p) && p.x == x && p.y == y; }, 5000))
      << "pointer stayed at " << p.x << "," << p.y;
}

// Converts client point (0, 0) to the screen, which gives the tests an expected origin without
// going through the zt functions they check.
POINT ClientOrigin(HWND w) {
  POINT p{0, 0};
  ClientToScreen(w, &p);
  return p;
}

// (700, 491) packed, and shifted for wheel and context-menu messages.
constexpr std::uint32_t P = 32178876;
// S is P + 0x017F0249, the same offset that PointPacksModulo32Bits adds; P itself is 491 * 65536 +
// 700.
constexpr std::uint32_t S = 57279749;

constexpr std::uint32_t kMove = 0x200, kLDown = 0x201, kLUp = 0x202, kLDbl = 0x203, kRDown = 0x204,
                        kRUp = 0x205, kRDbl = 0x206, kMDown = 0x207, kMUp = 0x208, kMDbl = 0x209,
                        kWheel = 0x20A, kContext = 0x7B;

// A left click's three posts at one packed point.
std::vector<Call> LeftClick(HWND to, std::uint32_t at) { return Posts(to, {{kMove, 2, at}, {kLDown, 1, at}, {kLUp, 0, at}}); }

// One row stands for every pairing of its button types with its kinds, all expecting the same
// messages.
struct ClickCase {
  std::vector<std::int32_t> buttonTypes;
  std::vector<std::int32_t> kinds;
  std::vector<PostedMessage> expected;
};

// Buttons 4 and 5 post one wheel message whatever the kind, with no move before it. The others
// begin with a move, and an unknown button or kind adds no press or release. Button 2 ends with
// the context-menu message even when the kind gives no release: kind 3 posts move, down, context.
// Kind 2 adds a double-click message after the release, with no second release.
const std::vector<ClickCase>& ClickTable() {
  // In the wheel rows the high word of wParam is the signed turn: 7864336 is 0x00780010, so +120,
  // and 0xFF880010 holds -120.
  static const std::vector<ClickCase> table = {
      {{4}, {0, 1, 2, 3, 4, 9, -1}, {{kWheel, 7864336, S}}},
      {{5}, {0, 1, 2, 3, 4, 9, -1}, {{kWheel, 0xFF880010, S}}},
      {{0, 1}, {0, 1}, {{kMove, 2, P}, {kLDown, 1, P}, {kLUp, 0, P}}},
      {{0, 1}, {2}, {{kMove, 2, P}, {kLDown, 1, P}, {kLUp, 0, P}, {kLDbl, 0, P}}},
      {{0, 1}, {3}, {{kMove, 2, P}, {kLDown, 1, P}}},
      {{0, 1}, {4}, {{kMove, 2, P}, {kLUp, 0, P}}},
      {{0, 1}, {5, 9, -1}, {{kMove, 2, P}}},
      {{2}, {0, 1}, {{kMove, 2, P}, {kRDown, 2, P}, {kRUp, 2, P}, {kContext, 132782, S}}},
      {{2}, {2}, {{kMove, 2, P}, {kRDown, 2, P}, {kRUp, 2, P}, {kRDbl, 0, P}, {kContext, 132782, S}}},
      {{2}, {3}, {{kMove, 2, P}, {kRDown, 2, P}, {kContext, 132782, S}}},
      {{2}, {4}, {{kMove, 2, P}, {kRUp, 2, P}, {kContext, 132782, S}}},
      {{2}, {5, 9, -1}, {{kMove, 2, P}, {kContext, 132782, S}}},
      {{3}, {0, 1}, {{kMove, 2, P}, {kMDown, 16, P}, {kMUp, 0, P}}},
      {{3}, {2}, {{kMove, 2, P}, {kMDown, 16, P}, {kMUp, 0, P}, {kMDbl, 0, P}}},
      {{3}, {3}, {{kMove, 2, P}, {kMDown, 16, P}}},
      {{3}, {4}, {{kMove, 2, P}, {kMUp, 0, P}}},
      {{3}, {5, 9, -1}, {{kMove, 2, P}}},
      {{6, 7, -1, 1000}, {0, 1, 2, 3, 4, 9}, {{kMove, 2, P}}},
  };
  return table;
}

TEST(BackgroundClick, EveryButtonAndKindPostsItsSequenceToTheWindow) {
  const HWND target = reinterpret_cast<HWND>(0x4242);  // never looked at, only passed on
  for (const ClickCase& c : ClickTable()) {
    for (std::int32_t type : c.buttonTypes) {
      for (std::int32_t kind : c.kinds) {
        RecordedPosts rec;
        zt::PostBackgroundClick(target, 700, 491, type, kind);
        EXPECT_TRUE(rec.Are(Posts(target, c.expected))) << "button " << type << " kind " << kind;
      }
    }
  }
}

TEST(BackgroundClick, RealQueueReceivesTheSequenceInOrder) {
  OwnWindow w("ZtClickQueue", "queue", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 200, 100);
  ASSERT_TRUE(w.get());
  // Drops whatever creating the window left in the queue; after that, each comparison empties it
  // for the next pairing.
  TakeQueued(w.get());
  for (const ClickCase& c : ClickTable()) {
    for (std::int32_t type : c.buttonTypes) {
      for (std::int32_t kind : c.kinds) {
        zt::PostBackgroundClick(w.get(), 700, 491, type, kind);
        EXPECT_EQ(TakeQueued(w.get()), c.expected) << "button " << type << " kind " << kind;
      }
    }
  }
}

TEST(BackgroundClick, OmittedArgumentsBehaveAsZeroButtonAndKind) {
  RecordedPosts explicitLeft;
  zt::PostBackgroundClick(reinterpret_cast<HWND>(0x77), 700, 491, 0, 0);
  const std::vector<Call> left = explicitLeft.calls();
  EXPECT_EQ(left.size(), 3u);
  RecordedPosts defaulted;
  zt::PostBackgroundClick(reinterpret_cast<HWND>(0x77), 700, 491);
  EXPECT_TRUE(defaulted.Are(left));
}

TEST(BackgroundClick, PointPacksModulo32Bits) {
  struct Row {
    std::int32_t x, y;
    std::uint32_t packed;
  };
  const Row rows[] = {
      {700, 491, 0x01EB02BC}, {-1, 0, 0xFFFFFFFF},     {0, -1, 0xFFFF0000},
      {10, -1, 0xFFFF000A},   {-10, 5, 0x0004FFF6},    {70000, 0, 0x00011170},
      {0, 0, 0},              {65535, 65535, 0xFFFFFFFF},
      {INT32_MIN, INT32_MIN, 0x80000000}, {INT32_MAX, INT32_MAX, 0x7FFEFFFF},
  };
  for (const Row& r : rows) {
    RecordedPosts rec;
    zt::PostBackgroundClick(reinterpret_cast<HWND>(1), r.x, r.y, 2, 0);
    // The shifted point wraps the same way.
    EXPECT_TRUE(rec.Are(Posts(reinterpret_cast<HWND>(1), {{kMove, 2, r.packed},
                                                           {kRDown, 2, r.packed},
                                                           {kRUp, 2, r.packed},
                                                           {kContext, 132782, r.packed + 0x017F0249u}})))
        << r.x << "," << r.y;
  }
}

// A desktop icon view of our own: Progman > SHELLDLL_DefView > SysListView32, hidden, with
// known client origins.
class DesktopIconView {
 public:
  // The popup and its children have no border, so their offsets simply add up: the list's client
  // origin is (100 + 10 + 5, 100 + 20 + 7) = (115, 127). The children are marked visible but stay
  // hidden because the top window is not.
  DesktopIconView()
      : program_("Progman", "Program Manager", WS_POPUP, nullptr, 100, 100, 400, 300),
        shell_("SHELLDLL_DefView", "", WS_CHILD | WS_VISIBLE, program_.get(), 10, 20, 300, 200),
        list_("SysListView32", "", WS_CHILD | WS_VISIBLE, shell_.get(), 5, 7, 200, 100) {}
  HWND list() const { return list_.get(); }

 private:
  // Declaration order matters: each window is the parent of the next, so it must be created before
  // it and destroyed after it.
  OwnWindow program_, shell_, list_;
};

// The Progman window alone decides: with two of them on the desktop, a lookup by class and title
// could return either one.
bool SystemHasDesktopIconView() { return FindWindowA("Progman", "Program Manager") != nullptr; }

// The pointer belongs to the whole session, so its position is saved before each case and put back
// afterwards, even when an assertion ends the case early.
class PointerTest : public testing::Test {
 protected:
  void SetUp() override {
    POINT p{};
    GetCursorPos(&p);
    saved_ = p;
  }
  void TearDown() override { SetCursorPos(saved_.x, saved_.y); }
  POINT saved_{};
};

TEST_F(PointerTest, OmittedCoordinateIsThePointerInTheClientArea) {
  OwnWindow w("ZtClickPointer", "pointer", WS_OVERLAPPEDWINDOW, nullptr, 300, 200, 300, 200);
  ASSERT_TRUE(w.get());
  const POINT origin = ClientOrigin(w.get());
  struct Row {
    std::optional<std::int32_t> x, y;
    int pointerX, pointerY;
    std::int32_t wantX, wantY;
  };
  const Row rows[] = {
      {{}, 491, origin.x + 40, origin.y + 30, 40, 491},
      {700, {}, origin.x + 40, origin.y + 30, 700, 30},
      {{}, {}, origin.x + 40, origin.y + 30, 40, 30},
      // Left of and above the client area: negative, and the packing borrows.
      {{}, {}, origin.x - 10, origin.y - 2, -10, -2},
  };
  for (const Row& r : rows) {
    MovePointer(r.pointerX, r.pointerY);
    RecordedPosts rec;
    zt::PostBackgroundClick(w.get(), r.x, r.y, 1, 1);
    EXPECT_TRUE(rec.Are(LeftClick(w.get(), zt::PackPoint(r.wantX, r.wantY))));
    const POINT inWindow = zt::GetCursorPosInWindow(w.get());
    EXPECT_EQ(inWindow.x, r.pointerX - origin.x);
    EXPECT_EQ(inWindow.y, r.pointerY - origin.y);
  }
}

TEST_F(PointerTest, WindowZeroPostsToTheDesktopIconView) {
  if (SystemHasDesktopIconView()) GTEST_SKIP() << "the system has its own desktop icon view";
  DesktopIconView desktop;
  ASSERT_TRUE(desktop.list());
  const POINT origin = ClientOrigin(desktop.list());
  ASSERT_EQ(origin.x, 115);
  ASSERT_EQ(origin.y, 127);
  MovePointer(300, 400);
  {
    RecordedPosts rec;
    zt::PostBackgroundClick(zt::kDesktopIconView, {}, {}, 2, 3);
    const std::uint32_t at = zt::PackPoint(300 - 115, 400 - 127);
    EXPECT_TRUE(rec.Are(Posts(desktop.list(), {{kMove, 2, at}, {kRDown, 2, at}, {kContext, 132782, 0x017F0249u + at}})));
  }
  TakeQueued(desktop.list());
  zt::PostBackgroundClick(zt::kDesktopIconView, 700, 491);
  EXPECT_EQ(TakeQueued(desktop.list()),
            (std::vector<PostedMessage>{{kMove, 2, P}, {kLDown, 1, P}, {kLUp, 0, P}}));
}

TEST_F(PointerTest, WindowZeroWithoutDesktopIconViewPostsWithNoWindow) {
  if (SystemHasDesktopIconView()) GTEST_SKIP() << "the system has its own desktop icon view";
  MovePointer(321, 123);
  {
    RecordedPosts rec;
    zt::PostBackgroundClick();
    // No window: the pointer's own screen position.
    EXPECT_TRUE(rec.Are(LeftClick(nullptr, zt::PackPoint(321, 123))));
  }
  // Posted with no window, the messages land in this thread's own queue.
  TakeQueued(kThreadMessages);
  zt::PostBackgroundClick(zt::kDesktopIconView, 700, 491, 4);
  EXPECT_EQ(TakeQueued(kThreadMessages), (std::vector<PostedMessage>{{kWheel, 7864336, S}}));
}

TEST_F(PointerTest, AMissingLinkOfTheDesktopChainSearchesTheTopLevel) {
  if (SystemHasDesktopIconView()) GTEST_SKIP() << "the system has its own desktop icon view";
  // Progman without its shell view: the last lookup gets 0 as its parent, which means the
  // top-level windows, and finds a list view standing on its own there.
  OwnWindow program("Progman", "Program Manager", WS_POPUP, nullptr, 100, 100, 400, 300);
  OwnWindow stray("SysListView32", "", WS_POPUP, nullptr, 0, 0, 10, 10);
  ASSERT_TRUE(program.get() && stray.get());
  ASSERT_EQ(FindWindowExA(nullptr, nullptr, "SysListView32", nullptr), stray.get());
  RecordedPosts rec;
  zt::PostBackgroundClick(zt::kDesktopIconView, 1, 2);
  EXPECT_TRUE(rec.Are(LeftClick(stray.get(), zt::PackPoint(1, 2))));
}

TEST(ClientOrigin, WindowZeroMeansTheForegroundWindow) {
  OwnWindow w("ZtClickFront", "front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 250, 180, 300, 200);
  ASSERT_TRUE(w.get());
  SetForegroundWindow(w.get());
  // The request to come to the front may be refused or take effect late, so the test goes on once
  // the system reports this window as the foreground one.
  ASSERT_TRUE(zt::test::WaitUntil([&] { return GetForegroundWindow() == w.get(); }, 5000));
  const POINT want = ClientOrigin(w.get());
  const POINT got = zt::GetClientOriginOnScreen(nullptr);
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  const POINT direct = zt::GetClientOriginOnScreen(w.get());
  EXPECT_EQ(direct.x, want.x);
  EXPECT_EQ(direct.y, want.y);
  EXPECT_GT(want.x, 250);  // the frame lies outside the client area
}

// Where the system gives no answer (the pointer on another desktop, a window gone) the points
// stay as they started, at (0, 0).
BOOL WINAPI NoCursor(LPPOINT) { return FALSE; }
BOOL WINAPI NoOrigin(HWND, LPPOINT) { return FALSE; }

TEST(ClientOrigin, UnansweredPointsStayAtZero) {
  OwnWindow w("ZtClickUnanswered", "unanswered", WS_OVERLAPPEDWINDOW, nullptr, 250, 180, 300, 200);
  ASSERT_TRUE(w.get());
  const POINT origin = ClientOrigin(w.get());
  {
    zt::ScopedOverride cursor(zt::api::GetCursorPos, &NoCursor);
    const POINT screen = zt::GetCursorPosInWindow(nullptr);
    EXPECT_EQ(screen.x, 0);
    EXPECT_EQ(screen.y, 0);
    const POINT inWindow = zt::GetCursorPosInWindow(w.get());
    EXPECT_EQ(inWindow.x, -origin.x);
    EXPECT_EQ(inWindow.y, -origin.y);
  }
  zt::ScopedOverride noOrigin(zt::api::ClientToScreen, &NoOrigin);
  const POINT none = zt::GetClientOriginOnScreen(w.get());
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
}

}  // namespace
