// The skin library where the system has a say that Wine never gives: high contrast, and a
// visual style that paints its own caption at activation changes. The library is linked into
// this program, so that the tests answer its calls to the system through their entries
// (skinlib/system_calls.h).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "skinlib/attach_res.h"
#include "skinlib/subclass.h"
#include "skinlib/window_states.h"
#include "skinlib/system_calls.h"
#include "tests/support/thread.h"
#include "tests/support/win_test.h"
#include "tests/support/skinlib_harness.h"
#include "tests/support/fake_high_contrast.h"

namespace {

using skintest::MainWindow;

constexpr int kLeft = 40, kTop = 780;  // apart from where other tests open windows
constexpr int kSkin = 15;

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
    highContrast_.emplace(false);
    theme_.emplace(zt::skinlib::sys::SetWindowTheme, &RecordTheme);
  }
  static void TearDownTestSuite() {
    theme_.reset();
    highContrast_.reset();
  }
  void SetUp() override { v = skintest::SkinOf(kSkin); }

  // The skin attached once for the process (a process keeps the skin it attached).
  static void Attach() {
    static int result = [] {
      const std::string bytes = skintest::SkinBytes(kSkin);
      return SkinH_AttachRes(bytes.data(), static_cast<int>(bytes.size()), "", 0, 0, 0);
    }();
    ASSERT_EQ(result, 1);
  }
  // The skin in force, high contrast off, as a window of the process learns it.
  static void AttachWithHighContrastOff() {
    SetHighContrast(false);
    MainWindow any("Other", kLeft + 300, kTop);
    SwitchHighContrast(any.get(), false);
    Attach();
  }
  // High contrast switched while the program runs: the system tells every top-level window,
  // which follows once the burst of such news has passed.
  static void SetHighContrast(bool on) { highContrast_->Set(on); }
  static void SwitchHighContrast(HWND w, bool on) {
    SetHighContrast(on);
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
  static inline std::optional<zt::test::FakeHighContrast> highContrast_;
  static inline std::optional<zt::ScopedOverride<decltype(zt::skinlib::sys::SetWindowTheme)::Pointer>> theme_;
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
  if (!zt::test::InFreshProcess()) return;  // before any skin: a process keeps the one it attached
  SetHighContrast(true);
  MainWindow main(nullptr, kLeft, kTop);
  HWND w = main.get();
  RECT rectBefore;
  GetWindowRect(w, &rectBefore);
  const std::vector<std::string> texts = TextsOf(w);
  const RECT client = skintest::RectIn(w, w, true);
  const POINT spot{client.left + 3, client.top + 3};  // empty client area
  const COLORREF plainFace = zt::test::CaptureWindow(w).at(spot.x, spot.y);
  ASSERT_FALSE(skintest::Near(plainFace, skintest::Ref(v.face), 0)) << "choose a skin unlike the system";

  Attach();
  zt::test::WaitForPainted();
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
  int styleChanges = 0;    // WM_STYLECHANGING and WM_STYLECHANGED
  UINT answered = 0;       // the message whose answer is kept
  LRESULT lastAnswer = 0;  // what the original answered to it last
  bool refuseDeactivation = false;
  std::vector<std::string> propsAtDestroy;  // the window's properties when its last message came
};
SpyLog g_spy;

LRESULT CALLBACK SpyProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCACTIVATE:
      g_spy.activations.push_back({wp, lp, (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0});
      if (!wp && g_spy.refuseDeactivation) return FALSE;
      break;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      ++g_spy.styleChanges;
      break;
    case WM_NCDESTROY:
      EnumPropsExA(
          w,
          [](HWND, LPSTR name, HANDLE, ULONG_PTR) WINAPI -> BOOL {
            // Properties named by an atom number rather than a string are not the skin's.
            if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF) g_spy.propsAtDestroy.push_back(name);
            return TRUE;
          },
          0);
      break;
    case 0x00AE:
    case 0x00AF:
      ++g_spy.redrawRequests;
      break;
  }
  const LRESULT r = DefWindowProcA(w, msg, wp, lp);
  if (msg == g_spy.answered) g_spy.lastAnswer = r;
  return r;
}

HWND MakeSpyFrame(const char* title, int left, int top) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = SpyProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "SkinSpyFrame";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "SkinSpyFrame", title, WS_CAPTION | WS_SYSMENU, left, top, MainWindow::kWidth,
                         MainWindow::kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// A new spy frame, shown and active, with a fresh log; null when it never became active.
HWND ShowSpyFrame() {
  g_spy = {};
  HWND w = MakeSpyFrame("Spy", kLeft, kTop);
  if (!w) return nullptr;
  ShowWindow(w, SW_SHOW);
  SetForegroundWindow(w);
  if (zt::test::WaitUntil([&] { return GetActiveWindow() == w; })) return w;
  DestroyWindow(w);
  return nullptr;
}

// Where a visual style is active the system paints its themed caption over the skin when
// the original procedure handles an activation change, lParam -1 or not, and it redraws the
// caption and frame at the undocumented 0xAE and 0xAF. Wine never does either, so a spy stands
// for the original procedure: the skinned frame is unthemed, every activation change reaches
// it with lParam -1 (no repaint, for an unthemed window), the redraw requests never, while the
// caption still changes between its active and inactive colours and the activation's answer
// stays the original's.
TEST_F(SkinSystem, TheOriginalProcedureNeverPaintsTheSkinnedCaption) {
  AttachWithHighContrastOff();
  HWND w = ShowSpyFrame();
  ASSERT_TRUE(w) << "no active spy frame";
  EXPECT_EQ(ThemeCallsFor(w, true), 1) << "theming is not turned off for the skinned frame";

  const RECT client = skintest::RectIn(w, w, true);
  const int x = client.right * 3 / 4, y = client.top / 2;
  COLORREF seen = 0;
  EXPECT_TRUE(skintest::WaitForColour(w, x, y, CaptionAt(w, y, true), 4, &seen)) << "active " << skintest::Hex(seen);
  {
    MainWindow other("Other", kLeft + 300, kTop);  // takes the activation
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
  zt::test::WaitForPainted();
  EXPECT_TRUE(skintest::WaitForColour(w, x, y, CaptionAt(w, y, true), 4, &seen)) << "refused " << skintest::Hex(seen);
  EXPECT_EQ(SendMessageA(w, WM_NCACTIVATE, TRUE, 0), TRUE);

  SendMessageA(w, 0x00AE, 0, 0);
  SendMessageA(w, 0x00AF, 0, 0);
  EXPECT_EQ(g_spy.redrawRequests, 0) << "the system's caption or frame redraw reached the original";

  ASSERT_GE(g_spy.activations.size(), 3u) << "the original saw no activation changes";
  bool sawInactive = false;
  for (const SpyLog::Activation& a : g_spy.activations) {
    EXPECT_EQ(a.lp, -1) << "an activation change (" << a.wp << ") the original may paint";
    sawInactive |= !a.wp;
  }
  EXPECT_TRUE(sawInactive);
  DestroyWindow(w);
}

// Another thread watching whether a window is visible, as another program would, until
// stopped.
class VisibilityWatch {
 public:
  explicit VisibilityWatch(HWND w)
      : thread_([this, w] {
          while (watching_) {
            InterlockedIncrement(&polls_);
            if (!IsWindowVisible(w)) InterlockedIncrement(&hidden_);
          }
        }) {}
  ~VisibilityWatch() { Stop(); }
  // How many times it found the window hidden so far.
  LONG hidden() const { return hidden_; }
  // Ends the watch; how many times it looked.
  LONG Stop() {
    watching_ = 0;
    thread_.join();
    return polls_;
  }

 private:
  volatile LONG watching_ = 1, polls_ = 0, hidden_ = 0;
  zt::test::Thread thread_;
};

// The messages after which the skin repaints its caption reach the original procedure with the
// window as it is: no style flipped for the call (each flip tells the window its style changed
// and hides it from every other program for the moment), the caption in the colours of the
// activation's low word (the high word says minimised), the original's answer given back.
TEST_F(SkinSystem, TheCaptionIsRepaintedWithoutFlippingTheWindowsStyle) {
  AttachWithHighContrastOff();
  HWND w = ShowSpyFrame();
  ASSERT_TRUE(w) << "no active spy frame";
  zt::Icon icon(CreateIcon(GetModuleHandleA(nullptr), 16, 16, 1, 1, std::vector<BYTE>(32, 0xFF).data(),
                           std::vector<BYTE>(32, 0x00).data()));
  ASSERT_TRUE(icon);

  VisibilityWatch watch(w);

  const RECT client = skintest::RectIn(w, w, true);
  const int x = client.right * 3 / 4, y = client.top / 2;
  static wchar_t title[] = L"已经运行：5秒";
  struct Row {
    const char* what;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    bool active;  // the look the caption must have afterwards
  } rows[] = {
      {"activated", WM_NCACTIVATE, TRUE, 0, true},
      {"deactivated while minimised", WM_NCACTIVATE, MAKEWPARAM(FALSE, 1), 0, false},
      {"a new title", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title), false},
      {"activated again", WM_NCACTIVATE, TRUE, 0, true},
      {"a new icon", WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.get()), true},
      {"deactivated", WM_NCACTIVATE, FALSE, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    g_spy.styleChanges = 0;
    g_spy.answered = row.msg;
    const LONG hiddenBefore = watch.hidden();
    int otherAnswers = 0;
    for (int i = 0; i < 20; ++i) {
      g_spy.lastAnswer = -12345;
      const LRESULT answer = SendMessageW(w, row.msg, row.wp, row.lp);
      otherAnswers += answer != g_spy.lastAnswer;
    }
    EXPECT_EQ(otherAnswers, 0) << "not the original's answer";
    EXPECT_EQ(g_spy.styleChanges, 0) << "the window's style was changed for the call";
    EXPECT_EQ(watch.hidden() - hiddenBefore, 0) << "the window was invisible to another thread";
    EXPECT_NE(GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE, 0);
    COLORREF seen = 0;
    EXPECT_TRUE(skintest::WaitForColour(w, x, y, CaptionAt(w, y, row.active), 4, &seen))
        << "caption " << skintest::Hex(seen) << ", want " << skintest::Hex(CaptionAt(w, y, row.active));
  }
  EXPECT_GT(watch.Stop(), 0) << "the window was never looked at";
  DestroyWindow(w);
}

// Style changes a window is told of, counted by a hook on this thread whatever procedure
// the window has (a push button's is the system's).
struct StyleChangeCount {
  static inline HWND window = nullptr;
  static inline int changes = 0;
  static LRESULT CALLBACK Note(int code, WPARAM wp, LPARAM lp) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->hwnd == window && (m->message == WM_STYLECHANGING || m->message == WM_STYLECHANGED))
      ++changes;
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};

// A push button's own procedure draws at once on a press, the focus, a new text and the
// like; the skin draws over it within the same message. It flips no style to hold that
// drawing back: such a flip tells the button its style changed and hides it from every other
// program for the moment. Each message's answer is the button's own, and the skin's face
// shows after each.
TEST_F(SkinSystem, PushButtonsAreRepaintedWithoutFlippingTheirStyle) {
  AttachWithHighContrastOff();
  HWND w = ShowSpyFrame();
  ASSERT_TRUE(w) << "no active spy frame";
  HWND b = CreateWindowExA(0, "BUTTON", "设置", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 152, 40, 56, 24, w, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(b);
  ASSERT_NE(GetWindowLongPtrA(b, GWLP_WNDPROC), static_cast<LONG_PTR>(GetClassLongPtrA(b, GCLP_WNDPROC)))
      << "the button is not skinned";
  zt::test::WaitForPainted();
  StyleChangeCount::window = b;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, StyleChangeCount::Note, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);

  VisibilityWatch watch(b);

  const RECT r = skintest::RectIn(w, b, false);
  const POINT border{(r.left + r.right) / 2, r.top};
  static char text[] = "设置 ";
  struct Row {
    const char* what;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  } rows[] = {
      {"pressed", BM_SETSTATE, TRUE, 0},         {"released", BM_SETSTATE, FALSE, 0},
      {"focused", WM_SETFOCUS, 0, 0},            {"unfocused", WM_KILLFOCUS, 0, 0},
      {"a new text", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)},
      {"made the default", BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE},
      {"a plain push button again", BM_SETSTYLE, BS_PUSHBUTTON, TRUE},
      {"disabled", WM_ENABLE, FALSE, 0},         {"enabled", WM_ENABLE, TRUE, 0},
      {"ui state", WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const LONG hiddenBefore = watch.hidden();
    StyleChangeCount::changes = 0;
    // BM_SETSTYLE changes the style itself: counted are the changes beyond its own two.
    const int own = row.msg == BM_SETSTYLE ? 2 : 0;
    for (int i = 0; i < 10; ++i) {
      StyleChangeCount::changes -= own;
      SendMessageA(b, row.msg, row.wp, row.lp);
    }
    EXPECT_LE(StyleChangeCount::changes, 0) << "the button's style was changed for the call";
    EXPECT_EQ(watch.hidden() - hiddenBefore, 0) << "the button was invisible to another thread";
    EXPECT_NE(GetWindowLongA(b, GWL_STYLE) & WS_VISIBLE, 0);
    const bool enabled = IsWindowEnabled(b) != FALSE;
    const bool isDefault = (GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    const bool pressed = (SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    const COLORREF want = skintest::Ref(pressed ? v.buttonBorderHot : isDefault ? v.buttonBorderDefault : v.buttonBorder);
    COLORREF seen = 0;
    if (enabled) {
      EXPECT_TRUE(skintest::WaitForColour(w, border.x, border.y, want, 0, &seen))
          << "border " << skintest::Hex(seen) << ", want " << skintest::Hex(want);
    }
  }
  UnhookWindowsHookEx(hook);
  StyleChangeCount::window = nullptr;
  EXPECT_GT(watch.Stop(), 0) << "the button was never looked at";
  DestroyWindow(w);
}

// The library's tables are one thread's: the first thread to attach a skin owns the library,
// and another thread's attach is refused, so that no hook of the library runs on a second
// thread and no window of one is skinned.
TEST_F(SkinSystem, OnlyTheThreadThatAttachedFirstIsSkinned) {
  AttachWithHighContrastOff();
  int answer = -1;
  bool skinned = true;
  zt::test::Thread other([&] {
    const std::string bytes = skintest::SkinBytes(kSkin);
    answer = SkinH_AttachRes(bytes.data(), static_cast<int>(bytes.size()), "", 0, 0, 0);
    HWND f = CreateWindowExA(0, "SkinSpyFrame", "Elsewhere", WS_CAPTION | WS_SYSMENU, kLeft + 300, kTop,
                             MainWindow::kWidth, MainWindow::kHeight, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
    skinned = !f || GetWindowLongPtrA(f, GWLP_WNDPROC) != static_cast<LONG_PTR>(GetClassLongPtrA(f, GCLP_WNDPROC));
    if (f) DestroyWindow(f);
  });
  other.join();
  EXPECT_EQ(answer, 0) << "another thread attached";
  EXPECT_FALSE(skinned) << "a window of another thread was skinned";
  // The owner attaches again as before.
  HWND w = ShowSpyFrame();
  ASSERT_TRUE(w);
  const std::string bytes = skintest::SkinBytes(kSkin);
  EXPECT_EQ(SkinH_AttachRes(bytes.data(), static_cast<int>(bytes.size()), "", 0, 0, 0), 1);
  EXPECT_NE(GetWindowLongPtrA(w, GWLP_WNDPROC), static_cast<LONG_PTR>(GetClassLongPtrA(w, GCLP_WNDPROC)));
  DestroyWindow(w);
}

// The skin marks the windows it subclasses (it did not create them) with properties of its own;
// the documentation asks that every property be removed before WM_NCDESTROY returns, so none is
// left when the window's own procedure sees that message last. The focus cues' mark is set by a
// click and by a navigation key.
TEST_F(SkinSystem, NoPropertyOfTheSkinOutlivesTheWindow) {
  AttachWithHighContrastOff();
  for (UINT input : {WM_LBUTTONDOWN, WM_KEYDOWN}) {
    SCOPED_TRACE(input == WM_LBUTTONDOWN ? "after a click" : "after a navigation key");
    HWND w = ShowSpyFrame();
    ASSERT_TRUE(w) << "no active spy frame";
    SendMessageA(w, input, input == WM_KEYDOWN ? VK_TAB : 0, 0);
    DestroyWindow(w);
    std::string left;
    for (const std::string& name : g_spy.propsAtDestroy)
      if (name.rfind("SkinH", 0) == 0) left += name + " ";
    EXPECT_EQ(left, "");
  }
}

// How often the skin re-measures the system's look: each follow-up asks once whether high
// contrast is on, and nothing else does while windows merely run. The answer stays off.
LONG g_lookMeasures = 0;
BOOL WINAPI CountedContrast(UINT action, UINT size, void* value, UINT flags) {
  if (action != SPI_GETHIGHCONTRAST) return ::SystemParametersInfoW(action, size, value, flags);
  ++g_lookMeasures;
  auto* hc = static_cast<HIGHCONTRASTW*>(value);
  if (!hc || size < sizeof *hc) return FALSE;
  hc->dwFlags = HCF_AVAILABLE;
  hc->lpszDefaultScheme = nullptr;
  return TRUE;
}

// Handles this thread's messages until all those posted so far are handled.
void HandlePosted() {
  constexpr UINT kDrained = WM_APP + 0x51;
  PostThreadMessageA(GetCurrentThreadId(), kDrained, 0, 0);
  MSG m;
  // A WM_QUIT a closed window left is no end here.
  while (GetMessageA(&m, nullptr, 0, 0) != -1) {
    if (!m.hwnd && m.message == kDrained) return;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// The follow-up's timer message can be posted by anyone. Forged ones, by the thousand, with no
// change of look pending or each right behind a posted change, must not make the skin
// re-measure and repaint for each: a change is followed once its settling time has passed, at
// most once a period (less a tick of the system's timer clock) however the messages come.
TEST_F(SkinSystem, ForgedFollowUpTicksInAFloodAreNotFollowed) {
  AttachWithHighContrastOff();
  HWND w = ShowSpyFrame();
  ASSERT_TRUE(w) << "no active spy frame";
  zt::ScopedOverride<decltype(zt::api::optional::SystemParametersInfoW)::Pointer> count(
      zt::api::optional::SystemParametersInfoW, &CountedContrast);
  constexpr UINT_PTR kFollowUp = 0x534B;  // the follow-up's timer number, as another program finds it
  constexpr int kFlood = 2000;
  constexpr DWORD kSettleMs = 50, kTickMs = 16;

  // A real change first: followed once, so the count below sees what it must.
  g_lookMeasures = 0;
  SendMessageA(w, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  EXPECT_TRUE(zt::test::WaitUntil([] { return g_lookMeasures >= 1; }, 5000)) << "a change was not followed";
  zt::test::PumpFor(3 * kSettleMs);
  EXPECT_EQ(g_lookMeasures, 1) << "one change followed more than once";

  struct Row {
    const char* what;
    bool changeBeforeEach;  // a posted change of look ahead of each forged tick
  } rows[] = {{"forged ticks alone", false}, {"forged ticks each behind a change", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    zt::test::PumpFor(3 * kSettleMs);
    g_lookMeasures = 0;
    const DWORD start = GetTickCount();
    for (int i = 0; i < kFlood; ++i) {
      // A theme change: a setting change carries a pointer, and the system will not post one.
      if (row.changeBeforeEach) {
        ASSERT_TRUE(PostMessageA(w, WM_THEMECHANGED, 0, 0));
      }
      ASSERT_TRUE(PostMessageA(w, WM_TIMER, kFollowUp, 0));
    }
    HandlePosted();
    if (row.changeBeforeEach) {
      // The change behind the flood is still followed, by the timer the skin set.
      EXPECT_TRUE(zt::test::WaitUntil([] { return g_lookMeasures >= 1; }, 5000)) << "the changes were not followed";
      zt::test::PumpFor(3 * kSettleMs);
    }
    const DWORD took = GetTickCount() - start;
    const LONG allowed = row.changeBeforeEach ? 1 + static_cast<LONG>(took / (kSettleMs - kTickMs)) : 0;
    EXPECT_LE(g_lookMeasures, allowed) << kFlood << " forged ticks in " << took << " ms";
  }
  DestroyWindow(w);
}

// A change of look is followed on the window it came to even when another skinned window goes
// before the follow-up is due: that window's last message stops nobody else's follow-up.
TEST_F(SkinSystem, AChangeIsFollowedThoughAnotherSkinnedWindowGoesMeanwhile) {
  AttachWithHighContrastOff();
  HWND w = ShowSpyFrame();
  ASSERT_TRUE(w) << "no active spy frame";
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(other);
  ASSERT_TRUE(zt::skinlib::StateOf(other)) << "the other window is not skinned";
  zt::ScopedOverride<decltype(zt::api::optional::SystemParametersInfoW)::Pointer> count(
      zt::api::optional::SystemParametersInfoW, &CountedContrast);
  g_lookMeasures = 0;
  SendMessageA(w, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  DestroyWindow(other);
  EXPECT_TRUE(zt::test::WaitUntil([] { return g_lookMeasures >= 1; }, 5000)) << "the change was not followed";
  DestroyWindow(w);
}

// The table of states holds as many windows as are made, each found again by its handle.
TEST(SkinWindowStates, ManyWindowsEachKeepTheirOwnState) {
  constexpr int kWindows = 100;
  auto handle = [](int i) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10000 + 4 * i)); };
  for (int i = 0; i < kWindows; ++i) {
    ASSERT_TRUE(zt::skinlib::KeepState(handle(i), std::make_unique<zt::skinlib::WindowState>(
                                                      zt::skinlib::WindowState{zt::skinlib::Kind::Frame})))
        << i;
    zt::skinlib::StateOf(handle(i))->active = i % 2 == 1;
  }
  EXPECT_FALSE(zt::skinlib::KeepState(handle(0), std::make_unique<zt::skinlib::WindowState>(
                                                     zt::skinlib::WindowState{zt::skinlib::Kind::Frame})))
      << "a window kept twice";
  for (int i = 0; i < kWindows; ++i) {
    ASSERT_TRUE(zt::skinlib::StateOf(handle(i))) << i;
    EXPECT_EQ(zt::skinlib::StateOf(handle(i))->active, i % 2 == 1) << i;
  }
  for (int i = 0; i < kWindows; ++i) EXPECT_TRUE(zt::skinlib::TakeStateBack(handle(i))) << i;
  EXPECT_FALSE(zt::skinlib::StateOf(handle(0)));
}

}  // namespace
