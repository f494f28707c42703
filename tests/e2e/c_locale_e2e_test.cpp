// The real program on a Windows whose code page for non-Unicode programs is 1252, as on an
// English or European system: its window, its controls, the completion box and the fatal error
// box still read in Chinese. Run by c_locale.sh; every text here is read through the wide API,
// since this process's own ANSI API speaks 1252 too.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "tests/support/folders.h"
#include "tests/support/app_fixture.h"
#include "tests/support/glyph_boxes.h"
#include "tests/support/win_test.h"
#include "tests/support/skinlib_harness.h"

using namespace zt::test;

namespace {

constexpr const wchar_t* kCaption = L"Zelvotap   By：Tolvey";

// WM_GETTEXT, wide, from another process, with a time limit.
std::wstring TextW(HWND w) {
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &n)) return L"<no answer>";
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(w, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()), SMTO_ABORTIFHUNG, 5000,
                           &got)) {
    return L"<no answer>";
  }
  s.resize(static_cast<size_t>(got));
  return s;
}

std::wstring CaptionW(HWND w) {
  wchar_t buf[256] = {};
  int n = GetWindowTextW(w, buf, 256);
  return std::wstring(buf, n > 0 ? n : 0);
}

HWND WaitForTopWindowW(DWORD pid, const char* cls, const wchar_t* caption, int timeout_ms = 20000) {
  HWND hit = nullptr;
  WaitUntil(
      [&] {
        for (HWND w : TopWindowsOf(pid)) {
          if (IsWindowVisible(w) && ClassOf(w) == cls && CaptionW(w) == caption) hit = w;
        }
        return hit != nullptr;
      },
      timeout_ms);
  return hit;
}

// Readable in a failure message whatever this process's code page.
std::string Utf8(const std::wstring& s) {
  int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

using zt::test::ShotPath;

// Whether anything but the background shows inside r (window coordinates of top).
bool HasInk(HWND top, const RECT& r, COLORREF background) {
  Capture c = CaptureWindow(top);
  for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(c.height, static_cast<int>(r.bottom)); ++y) {
    for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(c.width, static_cast<int>(r.right)); ++x) {
      if (!skintest::Near(c.at(x, y), background, 24)) return true;
    }
  }
  return false;
}

class CodePage1252 : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetACP(), 1252u) << "meant to run under LC_ALL=C.UTF-8 (c_locale.sh)"; }
};

// The layout's texts, in stacking order.
const wchar_t* const kControlTexts[] = {
    L"",                                      // 标签2
    L"运行时间，按秒计算",                    // 透明标签2
    L"设置",                                  // 按钮1
    L"",                                      // 编辑框1
    L"Kestrim",                               // 标签1
    L"",                                      // 时钟2
    L"F9 启动               F10 暂停\r\n\r\n",  // 透明标签1
    L"",                                      // 时钟1
};

}  // namespace

TEST_F(CodePage1252, WindowControlsAndTheCompletionBoxReadInChinese) {
  RunningProgram program;
  HWND main = WaitForTopWindowW(program.process().pid(), "ZelvotapMain", kCaption);
  ASSERT_NE(main, nullptr) << "no main window captioned in Chinese";
  EXPECT_EQ(CaptionW(main), kCaption);

  std::vector<HWND> children = ChildrenOf(main);
  ASSERT_EQ(children.size(), std::size(kControlTexts));
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(TextW(children[i]), kControlTexts[i]) << i << ": " << Utf8(TextW(children[i]));
  }
  HWND label2 = children[0], button = children[2], edit = children[3];

  // A full-width digit put in as a paste would: it counts as 2.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"２"));
  ASSERT_EQ(TextW(edit), L"２");
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  skintest::MoveMouse(5, 5);
  ASSERT_TRUE(BringToFront(main));
  RECT hint = skintest::RectIn(main, children[1], false);
  EXPECT_TRUE(WaitUntil([&] { return HasInk(main, hint, skintest::Ref(v.face)); })) << "no label text drawn";
  SaveBmp(CaptureWindow(main), ShotPath("c-locale-main"));
  DWORD clicked = 0;
  // The run shows itself at its first click tick.
  ASSERT_TRUE(ClickUntil(CentreOf(button), [&] { return !TextW(label2).empty(); }, 15000, 2000, &clicked));

  HWND box = WaitForTopWindowW(program.process().pid(), "#32770", L"提示", 30000);
  ASSERT_NE(box, nullptr) << "no completion box";
  EXPECT_GE(GetTickCount() - clicked, 1900u) << "stopped before the second seconds tick";
  wchar_t text[64] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 64);
  EXPECT_STREQ(text, L"完成");
  // Refreshed by the click ticks only: it last showed 1 when the count reached 2.
  EXPECT_EQ(TextW(label2), L"已经运行：1秒") << Utf8(TextW(label2));

  RECT bc = skintest::RectIn(box, box, true);
  EXPECT_TRUE(skintest::WaitForColour(box, bc.left + 3, bc.bottom - 3, skintest::Ref(v.boxFooter), 0))
      << "the box's button strip was not painted";
  HWND ok = GetDlgItem(box, IDOK);
  ASSERT_NE(ok, nullptr);
  RECT okr = skintest::RectIn(box, ok, false);
  EXPECT_TRUE(
      skintest::WaitForColour(box, (okr.left + okr.right) / 2, okr.bottom - 1, skintest::Ref(v.buttonBorderDefault), 0))
      << "the box's default button was not painted";
  RECT tr = skintest::RectIn(box, GetDlgItem(box, 0xFFFF), false);
  EXPECT_TRUE(WaitUntil([&] { return HasInk(box, tr, skintest::Ref(v.boxBackground)); }))
      << "the box's text was not drawn";
  SaveBmp(CaptureWindow(box), ShotPath("c-locale-done-box"));

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD code = 1;
  ASSERT_TRUE(program.process().WaitExit(10000, &code));
  EXPECT_EQ(code, 0u);
}

// A folder in the library's place: the fatal box, in Chinese, then exit code -1.
TEST_F(CodePage1252, FatalErrorBoxReadsInChinese) {
  TempDir dir;
  CopyFileOrFail(BinDir() + "\\Zelvotap.exe", dir / "Zelvotap.exe");
  ASSERT_TRUE(CreateDirectoryA((dir / "SkinH_EL.dll").c_str(), nullptr));
  ChildProcess p(dir / "Zelvotap.exe", "", dir.path());
  ExpectFatalBox(p, "无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachRes”", [](HWND box) {
    // Drawn by the system in its own fonts, which must hold both scripts in this locale too.
    ExpectSystemBoxDrawsEveryGlyph(box, 0xFFFF);
    SaveBmp(CaptureWindow(box), ShotPath("fatal-box-1252"));
  });
}
