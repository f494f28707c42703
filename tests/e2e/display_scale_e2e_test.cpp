// The real program on screens of 96, 120, 144 and 192 DPI: its window, every control and every
// label's text at the scale, the skinned caption and close button grown with it, and a click
// run that still posts the exact clicks at (700, 491). Each scale is a Wine session started at
// that scale, in a prefix of its own (display_scale.sh, which names the scale in
// ZT_SESSION_DPI); the suite's other tests expect 96 DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/layout.h"
#include "tests/support/folders.h"
#include "tests/support/app_fixture.h"
#include "tests/e2e/stand_in_checks.h"
#include "tests/support/win_test.h"
#include "tests/support/skinlib_harness.h"

namespace zt::test {
namespace {

int Scaled(int v, int dpi) { return MulDiv(v, dpi, 96); }

// The skinned frame at 96 DPI: the skin's own 19-pixel caption band, whatever caption height the
// system's metrics hold (Wines and versions of Windows differ there), and a 22 x 15 close button.
constexpr int kCaptionBand96 = 19, kCloseWidth96 = 22, kCloseHeight96 = 15;

using zt::test::ShotPath;

bool Within(int seen, int want, int slack = 1) { return seen >= want - slack && seen <= want + slack; }

// The opaque pixels of the image of exactly this size in the exe's icon; none when it has no
// such image (the system would resample another).
struct IconPixel {
  int x, y;
  COLORREF colour;
};
std::vector<IconPixel> OpaqueIconPixels(int size) {
  std::vector<IconPixel> out;
  zt::Module exe(LoadLibraryExA((BinDir() + "\\Zelvotap.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!exe) return out;
  HRSRC group = FindResourceA(exe.get(), "DEFAULT_ICON", MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
  if (!group) return out;
  const auto* dir = static_cast<const unsigned char*>(LockResource(LoadResource(exe.get(), group)));
  HRSRC image = nullptr;
  for (int i = 0, n = dir[4] | dir[5] << 8; i < n && !image; ++i) {
    const unsigned char* e = dir + 6 + 14 * i;  // width, height, colours, reserved, planes, bit count, bytes, id
    if ((e[0] == 0 ? 256 : e[0]) == size)
      image = FindResourceA(exe.get(), MAKEINTRESOURCEA(e[12] | e[13] << 8), MAKEINTRESOURCEA(3) /* RT_ICON */);
  }
  if (!image) return out;
  zt::Icon icon(CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(exe.get(), image))),
                                         SizeofResource(exe.get(), image), TRUE, 0x00030000, size, size, 0));
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon.get(), &info)) return out;
  zt::Bitmap colour(info.hbmColor), mask(info.hbmMask);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof bi.bmiHeader, size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4);
  zt::WindowDc screen(nullptr, false);
  if (GetDIBits(screen.get(), colour.get(), 0, size, px.data(), &bi, DIB_RGB_COLORS) != size) return out;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const unsigned char* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      if (p[3] == 255) out.push_back({x, y, RGB(p[2], p[1], p[0])});
    }
  return out;
}

// True when the capture shows those pixels, all of them, somewhere in the area.
bool ShowsPixels(const Capture& c, const std::vector<IconPixel>& icon, RECT area) {
  for (int top = area.top; top < area.bottom; ++top)
    for (int left = area.left; left < area.right; ++left) {
      bool all = !icon.empty();
      for (const IconPixel& p : icon) {
        int x = left + p.x, y = top + p.y;
        if (x >= c.width || y >= c.height || c.at(x, y) != p.colour) {
          all = false;
          break;
        }
      }
      if (all) return true;
    }
  return false;
}

// The stand-in's client area in pixels at every scale, as a target's own is.
constexpr int kStandInWidth = 1024, kStandInHeight = 720;

// A DPI setting of an exe's manifest as the system's own reader of manifests finds it (an
// element it does not know is skipped without a word): empty when it finds none.
std::wstring ManifestSetting(const std::string& exe, const wchar_t* ns, const wchar_t* name) {
  std::wstring path(exe.begin(), exe.end());
  ACTCTXW ctx{};
  ctx.cbSize = sizeof ctx;
  ctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  ctx.lpSource = path.c_str();
  ctx.lpResourceName = MAKEINTRESOURCEW(1);  // an exe's own manifest
  HANDLE h = CreateActCtxW(&ctx);
  if (h == INVALID_HANDLE_VALUE) return L"(no manifest)";
  wchar_t value[64] = {};
  SIZE_T written = 0;
  const BOOL found = QueryActCtxSettingsW(0, h, ns, name, value, 64, &written);
  ReleaseActCtx(h);
  return found ? value : L"";
}
constexpr wchar_t kSettings2005[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr wchar_t kSettings2016[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

class DisplayScale : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char* session = std::getenv("ZT_SESSION_DPI");
    if (!session || std::atoi(session) != GetParam()) GTEST_SKIP() << "runs only in a session at this scale";
    HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(systemDpi, GetParam()) << "the session is not at the scale";
    skintest::MoveMouse(5, 5);
  }
  void TearDown() override {
    program_.reset();
  }

  HWND StartProgram() {
    program_ = std::make_unique<RunningProgram>();
    return program_->WaitForMainWindow();
  }

  int dpi() const { return GetParam(); }
  std::string Shot(const char* what) const { return ShotPath("dpi-" + std::to_string(dpi()) + "-" + what); }

  std::unique_ptr<RunningProgram> program_;
};

TEST_P(DisplayScale, WindowAndEveryControlTakeTheScaledLayout) {
  HWND w = StartProgram();
  ASSERT_TRUE(w) << "no main window";
  RECT r;
  GetWindowRect(w, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  EXPECT_TRUE(Within(width, Scaled(app::kMainWidth, dpi()))) << width;
  EXPECT_TRUE(Within(height, Scaled(app::kMainHeight, dpi()))) << height;
  EXPECT_TRUE(Within(r.left, (GetSystemMetrics(SM_CXSCREEN) - Scaled(app::kMainWidth, dpi())) / 2)) << r.left;
  EXPECT_TRUE(Within(r.top, (GetSystemMetrics(SM_CYSCREEN) - Scaled(app::kMainHeight, dpi())) / 2)) << r.top;

  std::vector<HWND> children = ChildrenOf(w);
  ASSERT_EQ(children.size(), static_cast<size_t>(app::kControlCount));
  RECT client;
  GetClientRect(w, &client);
  for (const app::ControlSpec& s : app::kLayout) {
    SCOPED_TRACE(s.name);
    RECT cr;
    GetWindowRect(children[static_cast<int>(s.id)], &cr);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&cr), 2);
    EXPECT_TRUE(Within(cr.left, Scaled(s.x, dpi()))) << cr.left;
    EXPECT_TRUE(Within(cr.top, Scaled(s.y, dpi()))) << cr.top;
    EXPECT_TRUE(Within(cr.right - cr.left, Scaled(s.width, dpi()))) << cr.right - cr.left;
    EXPECT_TRUE(Within(cr.bottom - cr.top, Scaled(s.height, dpi()))) << cr.bottom - cr.top;
    // Whole inside the window, but for 标签1, which reaches past its right edge by design.
    if (s.id == app::ControlId::Label1) {
      EXPECT_GT(cr.right, client.right);
    } else if (s.kind != app::ControlKind::Timer) {
      EXPECT_LE(cr.right, client.right);
      EXPECT_LE(cr.bottom, client.bottom);
    }
  }
}

// The caption band and the close button grow with the scale, read from the screen.
TEST_P(DisplayScale, SkinnedCaptionAndCloseButtonAreScaled) {
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  HWND w = StartProgram();
  ASSERT_TRUE(w) << "no main window";
  ASSERT_TRUE(BringToFront(w));
  RECT close = skintest::CloseButtonOf(w);
  ASSERT_FALSE(IsRectEmpty(&close));
  RECT client = skintest::RectIn(w, w, true);

  // The skin sizes its caption band for the scale (under Wine the frame's border stays
  // 3 pixels); the skin paints the whole band, less its outline and inner line, one 96-DPI
  // pixel each, in the caption's gradient. Read in the gap left of the close button.
  const int border = client.left;
  EXPECT_TRUE(Within(client.top - border, Scaled(kCaptionBand96, dpi()))) << "caption band " << client.top - border;
  auto inCaption = [&](COLORREF c) {
    auto between = [](int x, int a, int b) { return x >= std::min(a, b) - 3 && x <= std::max(a, b) + 3; };
    return between(GetRValue(c), v.caption.top.r, v.caption.bottom.r) &&
           between(GetGValue(c), v.caption.top.g, v.caption.bottom.g) &&
           between(GetBValue(c), v.caption.top.b, v.caption.bottom.b);
  };
  const int line = Scaled(1, dpi());
  int first = -1, rows = 0;
  EXPECT_TRUE(WaitUntil([&] {
    Capture shot = CaptureWindow(w);
    first = -1, rows = 0;
    for (int y = 0; y < client.top; ++y) {
      if (!inCaption(shot.at(close.left - 2, y))) continue;
      if (first < 0) first = y;
      ++rows;
    }
    return first == line && rows == client.top - 2 * line;
  })) << "caption painted over " << rows << " rows from row " << first << ", client area at " << client.top;

  // The pointer over the button lights its fill: its extent is the button's.
  skintest::MoveMouse(0, 0);
  RECT wr;
  GetWindowRect(w, &wr);
  skintest::MoveMouse(wr.left + (close.left + close.right) / 2, wr.top + (close.top + close.bottom) / 2);
  RECT lit{};
  const COLORREF hot = skintest::Ref(v.closeHot);
  EXPECT_TRUE(WaitUntil([&] {
    Capture shot = CaptureWindow(w);
    lit = {shot.width, shot.height, 0, 0};
    for (int y = 0; y < client.top; ++y)
      for (int x = shot.width / 2; x < shot.width; ++x)
        if (skintest::Near(shot.at(x, y), hot, 8)) {
          lit.left = std::min<LONG>(lit.left, x);
          lit.top = std::min<LONG>(lit.top, y);
          lit.right = std::max<LONG>(lit.right, x + 1);
          lit.bottom = std::max<LONG>(lit.bottom, y + 1);
        }
    return Within(lit.right - lit.left, Scaled(kCloseWidth96, dpi())) &&
           Within(lit.bottom - lit.top, Scaled(kCloseHeight96, dpi()));
  })) << "lit close button " << lit.right - lit.left << " x " << lit.bottom - lit.top;
  EXPECT_TRUE(Within(close.right - close.left, Scaled(kCloseWidth96, dpi())));
  EXPECT_TRUE(Within(close.bottom - close.top, Scaled(kCloseHeight96, dpi())));
  skintest::MoveMouse(5, 5);
  WaitUntil([&] { return !skintest::Near(CaptureWindow(w).at(lit.left + 1, (lit.top + lit.bottom) / 2), hot, 8); },
            3000);

  // The caption icon is the image drawn for the scale's small icon size, pixel for pixel, not
  // one resampled from another size.
  const int iconSize = Scaled(16, dpi());
  const std::vector<IconPixel> icon = OpaqueIconPixels(iconSize);
  ASSERT_GT(icon.size(), static_cast<size_t>(iconSize * iconSize / 2)) << "no " << iconSize << " px icon image";
  EXPECT_TRUE(ShowsPixels(CaptureWindow(w), icon, RECT{0, 0, 3 * iconSize, client.top}))
      << "the caption does not show the " << iconSize << " px image";
  SaveBmp(CaptureWindow(w), Shot("main"));
}

// Measured inside the program's own process, with each label's own font.
TEST_P(DisplayScale, EveryLabelsTextFitsItsRectangle) {
  TempDir dir;
  const std::string report = dir / "labels.txt";
  ChildProcess probe(BinDir() + "\\label_probe.exe", "\"" + report + "\"");
  DWORD code = 1;
  ASSERT_TRUE(probe.WaitExit(30000, &code));
  ASSERT_EQ(code, 0u);
  std::istringstream lines(ReadFileBytes(report));
  int measured = 0;
  for (const app::ControlSpec& s : app::kLayout) {
    int index = -1;
    long textW = 0, textH = 0, width = 0, height = 0;
    ASSERT_TRUE(lines >> index >> textW >> textH >> width >> height) << "report ends before " << s.name;
    ASSERT_EQ(index, static_cast<int>(s.id));
    if (s.kind != app::ControlKind::Label && s.kind != app::ControlKind::TransLabel) continue;
    SCOPED_TRACE(s.name);
    ++measured;
    EXPECT_TRUE(Within(width, Scaled(s.width, dpi())) && Within(height, Scaled(s.height, dpi())))
        << width << " x " << height;
    EXPECT_LE(textW, width) << "text " << textW << " wide";
    EXPECT_LE(textH, height) << "text " << textH << " high";
    // The font grew with the scale: a text of a 12-pixel font at 96 DPI is no longer that small.
    EXPECT_GE(textH, Scaled(12, dpi()) - 1);
  }
  EXPECT_EQ(measured, 4);
}

TEST_P(DisplayScale, AButtonRunPostsTheExactClicksAndShowsTheBox) {
  StandIn standIn;
  ASSERT_TRUE(standIn.window()) << "no stand-in window";
  HWND w = StartProgram();
  ASSERT_TRUE(w) << "no main window";
  // Each program's manifest asks for the awareness it is built for, as the system reads it; a
  // program whose manifest the system does not read runs unaware and is stretched by the
  // system (Wine 10 and Windows; Wine 8 stretches nothing), its client another size in pixels
  // and the point the clicks aim at somewhere else on the screen.
  const std::string program = BinDir() + "\\Zelvotap.exe", standInExe = BinDir() + "\\HD-Frontend.exe";
  EXPECT_EQ(ManifestSetting(program, kSettings2016, L"dpiAwareness"), L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(ManifestSetting(program, kSettings2005, L"dpiAware"), L"true/pm");
  EXPECT_EQ(ManifestSetting(standInExe, kSettings2005, L"dpiAware"), L"true");
  RECT target;
  GetClientRect(standIn.window(), &target);
  EXPECT_EQ(target.right, kStandInWidth) << "the stand-in's client";
  EXPECT_EQ(target.bottom, kStandInHeight) << "the stand-in's client";
  EXPECT_TRUE(PtInRect(&target, POINT{700, 491})) << "the point the clicks aim at is off the stand-in's client";
  StartButtonRun(w, "1");
  HWND box = WaitForTopWindow(program_->process().pid(), "#32770", "提示");
  ASSERT_TRUE(box) << "no completion box";
  EXPECT_TRUE(ChildOf(box, "Static", "完成"));

  // Two clicks in the one second, each the exact triple at the unscaled point, read by the
  // stand-in before the box showed. A late tick on a busy machine moves the second click past
  // the second's tick (88 ms of slack) or a third before it.
  const std::vector<LoggedMessage> clicks = standIn.ClickMessages();
  ASSERT_GE(clicks.size(), 3u);
  ASSERT_LE(clicks.size(), 9u);
  ExpectWholeClicks(clicks);
  const unsigned long kWParams[3] = {2, 1, 0};
  for (std::size_t i = 0; i < clicks.size(); ++i) EXPECT_EQ(clicks[i].wParam, kWParams[i % 3]) << "message " << i << ": " << clicks[i];
  for (const LoggedMessage& m : standIn.Log()) {
    if (m.lParam != kClickPoint) {
      EXPECT_EQ(m.message, static_cast<unsigned long>(WM_MOUSEMOVE)) << "a click elsewhere: " << m;
    }
  }

  // The box once its button strip is painted, for people to look at.
  HWND ok = GetDlgItem(box, IDOK);
  ASSERT_TRUE(ok);
  const zt::skinlib::SkinValues v = skintest::SkinOf(15);
  RECT bc = skintest::RectIn(box, box, true);
  EXPECT_TRUE(skintest::WaitForColour(box, bc.left + 3, bc.bottom - 3, skintest::Ref(v.boxFooter), 0));
  // The text centred in its band, as at every scale.
  skintest::TextMargins m;
  EXPECT_TRUE(WaitUntil([&] {
    m = skintest::BoxTextMargins(box, v);
    return m.above > 0 && m.below > 0 && std::abs(m.above - m.below) <= 2;
  })) << "text " << m.above << " px below the band's top, " << m.below << " px above its bottom";
  SaveBmp(CaptureWindow(box), Shot("done-box"));
  PostMessageA(ok, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
}

INSTANTIATE_TEST_SUITE_P(Screens, DisplayScale, testing::Values(96, 120, 144, 192),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
}  // namespace zt::test
