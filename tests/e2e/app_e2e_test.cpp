// The real program: its window, its controls, and the ways it ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "base/handles.h"
#include "tests/support/app_fixture.h"

using namespace zt::test;

namespace {

struct ExpectedControl {
  const char* name;
  const char* cls;
  int x, y, w, h;
  const char* text;
  bool visible;
  bool tabStop;
  DWORD exStyle;  // must be present
};

// In stacking order, first on top.
const ExpectedControl kControls[] = {
    {"标签2", "ZelvotapLabel", 24, 88, 152, 16, "", true, false, 0},
    {"透明标签2", "ZelvotapTransLabel", 24, 64, 112, 24, "运行时间，按秒计算", true, false, WS_EX_TRANSPARENT},
    {"按钮1", "Button", 152, 40, 56, 24, "设置", true, true, 0},
    {"编辑框1", "Edit", 32, 40, 96, 24, "", true, true, WS_EX_CLIENTEDGE},
    {"标签1", "ZelvotapLabel", 200, 80, 56, 24, "Kestrim", true, false, 0},
    {"时钟2", "ZelvotapTimer", 184, 72, 48, 32, "", false, false, 0},
    {"透明标签1", "ZelvotapTransLabel", 32, 8, 192, 32, "F9 启动               F10 暂停\r\n\r\n", true, false,
     WS_EX_TRANSPARENT},
    {"时钟1", "ZelvotapTimer", 176, 8, 64, 64, "", false, false, 0},
};

bool SameClass(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// The point of the caption bar where the window reports its close button.
bool FindCloseButton(HWND w, POINT* at) {
  RECT r;
  GetWindowRect(w, &r);
  // Its middle, well inside it, wherever the pointer lands to a pixel.
  long sx = 0, sy = 0, n = 0;
  for (int y = r.top; y < r.top + 40; y += 2) {
    for (int x = r.right - 1; x > r.right - 60; x -= 2) {
      if (SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  }
  if (n) *at = POINT{sx / n, sy / n};
  return n > 0;
}

}  // namespace

TEST(Program, ShowsItsCentredWindowWithTheEightControls) {
  RunningProgram program("Zelvotap.exe", "--ignored /x 123");  // the command line has no effect
  HWND w = program.WaitForMainWindow();
  ASSERT_NE(w, nullptr);

  EXPECT_EQ(WindowText(w), kMainCaption);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 255);
  EXPECT_EQ(r.bottom - r.top, 138);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 255) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 138) / 2);

  LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN), WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD | WS_POPUP), 0);
  LONG ex = GetWindowLongA(w, GWL_EXSTYLE);
  EXPECT_EQ(ex & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0);
  EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);  // unowned: it has a taskbar button
  // The caption bar still moves the window.
  POINT caption{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + 4};
  EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);

  std::vector<HWND> children = ChildrenOf(w);
  ASSERT_EQ(children.size(), std::size(kControls));
  for (size_t i = 0; i < children.size(); ++i) {
    const ExpectedControl& e = kControls[i];
    HWND c = children[i];
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(SameClass(ClassOf(c), e.cls)) << ClassOf(c);
    RECT cr;
    GetWindowRect(c, &cr);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&cr), 2);
    EXPECT_EQ(cr.left, e.x);
    EXPECT_EQ(cr.top, e.y);
    EXPECT_EQ(cr.right - cr.left, e.w);
    EXPECT_EQ(cr.bottom - cr.top, e.h);
    EXPECT_EQ(WindowText(c), e.text);
    EXPECT_EQ(IsWindowVisible(c) != 0, e.visible);
    EXPECT_EQ((GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP) != 0, e.tabStop);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(c, GWL_EXSTYLE)) & e.exStyle, e.exStyle);
  }
  // 标签1 reaches past the client area's right edge.
  RECT client;
  GetClientRect(w, &client);
  EXPECT_LT(client.right, 256);
}

// Esc with a modifier held leaves the window open; Esc alone closes it with exit code 0.
TEST(Program, EscAloneClosesIt) {
  RunningProgram program;
  HWND w = program.WaitForMainWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(BringToFront(w));
  HWND edit = ChildrenOf(w)[3];
  ASSERT_TRUE(ClickUntil(CentreOf(edit), [&] { return HasFocus(edit); }));
  ASSERT_TRUE(WaitForSettledKeyboard());

  for (WORD modifier : {VK_CONTROL, VK_SHIFT, VK_MENU}) {
    SCOPED_TRACE(modifier);
    PressKey(modifier, true);
    TapKey(VK_ESCAPE);
    PressKey(modifier, false);
    PumpFor(300);
    EXPECT_TRUE(program.process().Running());
    ASSERT_TRUE(BringToFront(w));  // Alt alone may have moved the focus to the menu bar
    ASSERT_TRUE(WaitForSettledKeyboard());
  }
  TapKey(VK_ESCAPE);
  DWORD code = 1;
  ASSERT_TRUE(program.process().WaitExit(10000, &code));
  EXPECT_EQ(code, 0u);
}

namespace {

// Presses a key with modifiers held, again when the program has not shown within a second that
// it acted (Wine can let go of a key pressed through SendInput), never again once it has.
bool ChordUntil(const std::vector<WORD>& held, WORD key, const std::function<bool()>& acted) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    for (WORD m : held) PressKey(m, true);
    TapKey(key);
    for (WORD m : held) PressKey(m, false);
    if (WaitUntil(acted, 1000)) return true;
  }
  return false;
}

// The edit box's selection, start and end.
std::pair<int, int> SelectionOf(HWND edit) {
  const DWORD sel = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
  return {LOWORD(sel), HIWORD(sel)};
}

}  // namespace

// The run length typed, then selected by the keys a user presses to replace it: the next digit
// takes its place instead of being added to it.
TEST(Program, TabIntoTheEditBoxAndCtrlASelectItsText) {
  RunningProgram program;
  HWND w = program.WaitForMainWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(BringToFront(w));
  HWND edit = ChildOf(w, "Edit");
  HWND button = ChildOf(w, "Button", "设置");
  ASSERT_TRUE(edit && button);
  ASSERT_TRUE(ClickUntil(CentreOf(edit), [&] { return HasFocus(edit); }));

  const std::pair<int, int> all{0, 2};
  struct Step {
    std::vector<WORD> held;
    WORD key;
    HWND focus;  // where the key leaves the focus
  };
  struct Case {
    const char* what;
    std::vector<Step> keys;
  } cases[] = {
      {"Tab, Tab", {{{}, VK_TAB, button}, {{}, VK_TAB, edit}}},
      {"Shift+Tab, Shift+Tab", {{{VK_SHIFT}, VK_TAB, button}, {{VK_SHIFT}, VK_TAB, edit}}},
      {"Ctrl+A", {{{VK_CONTROL}, 'A', edit}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetWindowTextW(edit, L"");
    ASSERT_TRUE(WaitForSettledKeyboard());  // the focus has moved: by the click, or the case before
    ASSERT_TRUE(TypeInto(edit, "57"));
    ASSERT_EQ(SelectionOf(edit), std::make_pair(2, 2)) << "typing leaves nothing selected";
    HWND focus = edit;
    for (const Step& s : c.keys) {
      // A key that moves the focus has acted once the focus is there; Ctrl+A, once it selects.
      const bool moves = s.focus != focus;
      ASSERT_TRUE(ChordUntil(s.held, s.key, [&] { return moves ? HasFocus(s.focus) : SelectionOf(edit) == all; }))
          << "selection " << SelectionOf(edit).first << "-" << SelectionOf(edit).second;
      focus = s.focus;
    }
    EXPECT_EQ(SelectionOf(edit), all);
    EXPECT_EQ(WindowText(edit), "57") << "the keys type nothing";
    ASSERT_TRUE(ChordUntil({}, '8', [&] { return WindowText(edit) != "57"; }));
    EXPECT_EQ(WindowText(edit), "8");
  }
}

TEST(Program, CloseButtonEndsItWithExitCodeZero) {
  RunningProgram program;
  HWND w = program.WaitForMainWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(BringToFront(w));
  POINT close;
  ASSERT_TRUE(FindCloseButton(w, &close));
  ASSERT_TRUE(ClickUntil(close, [&] { return !program.process().Running(); }));
  DWORD code = 1;
  ASSERT_TRUE(program.process().WaitExit(10000, &code));
  EXPECT_EQ(code, 0u);
}

// Started from a ".TMP" file while the starter's mapping exists: its first three bytes
// become 0 and the rest stays as it was. The rule reads the code page 936 form of the name,
// where a character that code page cannot spell is one '?' byte.
TEST(Program, TmpLaunchZeroesTheStartersMapping) {
  const char name[] = "\xA3\xD6\xA3\xEF\xA3\xF2\xA3\xEE\xA3\xE9\xA3\xF8\xA3\xAD\xA3\xCB";
  zt::KernelHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name));
  ASSERT_TRUE(mapping);
  zt::MappedView mapped(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_TRUE(mapped);
  auto* view = static_cast<unsigned char*>(mapped.get());
  for (const wchar_t* exe : {L"Setup123.TMP", L"설치.tmp", L"誠.Tmp"}) {
    SCOPED_TRACE(Narrow(exe));
    std::memset(view, 0x5A, 4096);
    RunningProgram program{std::wstring(exe)};
    ASSERT_NE(program.WaitForMainWindow(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return view[0] == 0 && view[1] == 0 && view[2] == 0; }));
    for (int i = 3; i < 4096; ++i) ASSERT_EQ(view[i], 0x5A) << i;
    program.process().Kill();
  }
}

TEST(Program, TmpLaunchWithoutAMappingStartsNormally) {
  RunningProgram program("other.tmp");
  EXPECT_NE(program.WaitForMainWindow(), nullptr);
}

// Pixels of a white square that the program's icon, loaded at this size, covers.
int DrawnPixels(HMODULE exe, int size) {
  zt::Icon icon(static_cast<HICON>(LoadImageA(exe, "DEFAULT_ICON", IMAGE_ICON, size, size, 0)));
  if (!icon) return 0;
  zt::MemoryDc dc(CreateCompatibleDC(nullptr));
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof bi.bmiHeader, size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  zt::Bitmap canvas(CreateDIBSection(dc.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!canvas || !bits) return 0;
  zt::Selection selected(dc.get(), canvas.get());
  auto* px = static_cast<DWORD*>(bits);
  std::fill(px, px + size * size, 0xFFFFFFu);
  DrawIconEx(dc.get(), 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL);
  GdiFlush();
  return static_cast<int>(std::count_if(px, px + size * size, [](DWORD p) { return (p & 0xFFFFFF) != 0xFFFFFF; }));
}

// The exe's icon group: an image drawn for every small and large icon size of the display
// scales from 100 to 250 per cent (no size resampled from another), 32 bits per pixel, and
// 256 pixels as PNG for Explorer's large views.
TEST(Program, CarriesTheIconInEverySizeTheDisplayScalesAskFor) {
  zt::Module image(LoadLibraryExA((BinDir() + "\\Zelvotap.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(image);
  HMODULE exe = image.get();
  HRSRC group = FindResourceA(exe, "DEFAULT_ICON", MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
  ASSERT_NE(group, nullptr);
  const auto* dir = static_cast<const unsigned char*>(LockResource(LoadResource(exe, group)));
  int count = dir[4] | dir[5] << 8;
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const unsigned char* e = dir + 6 + 14 * i;  // width, height, colours, reserved, planes, bit count, bytes, id
    int width = e[0] == 0 ? 256 : e[0];
    SCOPED_TRACE(width);
    EXPECT_EQ(e[0], e[1]);
    EXPECT_EQ(e[6] | e[7] << 8, 32);
    sizes.push_back(width);
    HRSRC one = FindResourceA(exe, MAKEINTRESOURCEA(e[12] | e[13] << 8), MAKEINTRESOURCEA(3) /* RT_ICON */);
    ASSERT_NE(one, nullptr);
    const auto* bits = static_cast<const unsigned char*>(LockResource(LoadResource(exe, one)));
    ASSERT_GE(SizeofResource(exe, one), 8u);
    if (width == 256) {
      EXPECT_EQ(std::memcmp(bits, "\x89PNG\r\n\x1a\n", 8), 0) << "256 pixels is PNG";
    }
    EXPECT_GT(DrawnPixels(exe, width), width * width / 2) << "the image loads and draws at its size";
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}
