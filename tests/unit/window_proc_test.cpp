// The window trampoline driven in this process with a state of the test's own: where a window's
// state is found, when it is made, and when it is freed.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/window_proc.h"

namespace {

// A state that counts what happens to it, and runs a step of the case's inside a message.
struct Probe {
  static inline int made = 0, freed = 0;
  static inline std::function<void(HWND, UINT)> during;  // called for every message it gets

  static constexpr unsigned kAlive = 0xA11FE;
  unsigned alive = kAlive;
  std::vector<UINT> seen;
  WNDPROC base = nullptr;  // for a subclassed control: its own procedure

  Probe() { ++made; }
  Probe(const Probe& o) : seen(o.seen), base(o.base) { ++made; }
  Probe& operator=(const Probe&) = default;
  ~Probe() {
    ++freed;
    alive = 0;
  }

  LRESULT OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    EXPECT_EQ(alive, kAlive) << "a message reached freed state";
    seen.push_back(msg);
    if (during) during(w, msg);
    if (base) {
      if (msg == WM_NCDESTROY) SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      return CallWindowProcW(base, w, msg, wp, lp);
    }
    return DefWindowProcW(w, msg, wp, lp);
  }
};

using ProbeProc = zt::WindowProcOf<Probe>;
constexpr wchar_t kClass[] = L"ZtWindowProcProbe";
constexpr UINT kStep = WM_APP + 5, kInner = WM_APP + 6;

std::size_t Count(const std::vector<UINT>& seen, UINT msg) {
  std::size_t n = 0;
  for (UINT m : seen) n += m == msg;
  return n;
}

class WindowProc : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ProbeProc::RegisterClassOnce(GetModuleHandleW(nullptr), kClass));
    Probe::made = Probe::freed = 0;
    Probe::during = nullptr;
  }
  void TearDown() override { Probe::during = nullptr; }

  static HWND Make(const wchar_t* text = L"probe") {
    return CreateWindowExW(0, kClass, text, WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
  }
};

// Made at the window's first WM_NCCREATE and found by the window; a window it made no state
// for has none, and neither has no window.
TEST_F(WindowProc, StateIsMadeAtCreationAndFoundForItsWindowOnly) {
  HWND w = Make();
  ASSERT_TRUE(w);
  Probe* p = ProbeProc::Of(w);
  ASSERT_TRUE(p);
  EXPECT_EQ(Probe::made, 1);
  EXPECT_EQ(Count(p->seen, WM_NCCREATE), 1u);
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(other);
  EXPECT_EQ(ProbeProc::Of(other), nullptr);
  EXPECT_EQ(ProbeProc::Of(nullptr), nullptr);
  DestroyWindow(other);
  DestroyWindow(w);
  EXPECT_EQ(ProbeProc::Of(w), nullptr);
  EXPECT_EQ(Probe::freed, 1);
}

// A WM_NCCREATE to a window that exists, with a null and a wild parameter, makes no state,
// reaches neither the state nor the default handling (which would take the sender's text).
TEST_F(WindowProc, ALaterCreationMessageMakesNothing) {
  HWND w = Make(L"own");
  Probe* p = ProbeProc::Of(w);
  ASSERT_TRUE(p);
  for (LPVOID param : {static_cast<LPVOID>(nullptr), reinterpret_cast<LPVOID>(0x41414141)}) {
    CREATESTRUCTW cs{};
    cs.lpCreateParams = param;
    cs.lpszName = L"sender's";
    cs.lpszClass = kClass;
    EXPECT_EQ(SendMessageW(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)), TRUE);
  }
  EXPECT_EQ(ProbeProc::Of(w), p);
  EXPECT_EQ(Probe::made, 1);
  EXPECT_EQ(Count(p->seen, WM_NCCREATE), 1u);
  wchar_t text[32] = {};
  GetWindowTextW(w, text, 32);
  EXPECT_STREQ(text, L"own");
  DestroyWindow(w);
  EXPECT_EQ(Probe::freed, 1);
}

// What anyone can write into the window (its user data) is never taken for the state: the
// state stays the one made, and messages go on reaching it. The same for a control of the
// system's that the trampoline subclassed: its own procedure is the one kept in our memory.
TEST_F(WindowProc, UserDataWrittenIntoTheWindowIsIgnored) {
  HWND w = Make();
  Probe* p = ProbeProc::Of(w);
  ASSERT_TRUE(p);
  for (LONG_PTR garbage : {LONG_PTR{0}, LONG_PTR{0x41414141}, reinterpret_cast<LONG_PTR>(&Probe::made)}) {
    SetWindowLongPtrW(w, GWLP_USERDATA, garbage);
    EXPECT_EQ(ProbeProc::Of(w), p);
    const std::size_t before = Count(p->seen, kStep);
    SendMessageW(w, kStep, 0, 0);
    EXPECT_EQ(Count(p->seen, kStep), before + 1);
  }
  DestroyWindow(w);
  EXPECT_EQ(Probe::freed, 1);

  HWND edit = CreateWindowExW(0, L"EDIT", L"12", WS_OVERLAPPED, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(edit);
  Probe own;
  own.base = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
  Probe* sub = ProbeProc::Subclass(edit, own);
  ASSERT_TRUE(sub);
  EXPECT_EQ(ProbeProc::Subclass(edit, own), nullptr) << "a second state for one window";
  SetWindowLongPtrW(edit, GWLP_USERDATA, 0x41414141);
  SetWindowTextW(edit, L"345");
  wchar_t text[32] = {};
  GetWindowTextW(edit, text, 32);
  EXPECT_STREQ(text, L"345") << "the control's own procedure no longer answers";
  EXPECT_EQ(ProbeProc::Of(edit), sub);
  const int freed = Probe::freed;
  DestroyWindow(edit);
  EXPECT_EQ(Probe::freed, freed + 1);
}

// Destroyed from inside one of its own messages, one or two deep: the state stays whole until
// the outermost message returns, answers null from then on, is freed exactly once, and a
// message handed to the procedure after WM_NCDESTROY reaches no state.
TEST_F(WindowProc, ADestroyInsideAMessageFreesTheStateWhenTheOutermostReturns) {
  for (UINT destroyIn : {kStep, kInner}) {
    SCOPED_TRACE(destroyIn == kStep ? "in the message" : "in a message inside it");
    SetUp();
    HWND w = Make();
    Probe* p = ProbeProc::Of(w);
    ASSERT_TRUE(p);
    bool checked = false;
    Probe::during = [&](HWND hw, UINT msg) {
      if (msg == kStep && destroyIn == kInner) SendMessageW(hw, kInner, 0, 0);
      if (msg != destroyIn) return;
      DestroyWindow(hw);
      EXPECT_FALSE(IsWindow(hw));
      EXPECT_EQ(Probe::freed, 0) << "freed with a message of its window on the stack";
      EXPECT_EQ(p->alive, Probe::kAlive);
      EXPECT_EQ(Count(p->seen, WM_NCDESTROY), 1u);
      EXPECT_EQ(ProbeProc::Of(hw), nullptr) << "found after WM_NCDESTROY";
      const std::size_t seen = p->seen.size();
      ProbeProc::Proc(hw, kStep + 100, 0, 0);  // after WM_NCDESTROY
      EXPECT_EQ(p->seen.size(), seen) << "a message after WM_NCDESTROY reached the state";
      checked = true;
    };
    SendMessageW(w, kStep, 0, 0);
    Probe::during = nullptr;
    EXPECT_TRUE(checked);
    EXPECT_EQ(Probe::freed, 1);
    EXPECT_EQ(ProbeProc::Of(w), nullptr);
    ProbeProc::Proc(w, kStep, 0, 0);  // the gone window's handle once more
    EXPECT_EQ(Probe::freed, 1);
  }
}

}  // namespace
