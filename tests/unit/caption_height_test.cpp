// The main window under every height of the system's captions (an accessibility setting on
// Windows): each control inside the client area, skinned or not. The skinned frame draws its
// own caption band and keeps the layout's outer size; the system's frame grows the window
// where its caption leaves too little room. The skin library is linked into this program, as
// the program would load it, so that a test can switch high contrast (which leaves the
// windows to the system's frame).
#include <gtest/gtest.h>
#include <windows.h>

#include "app/creation_wiring.h"
#include "app/gui_font.h"
#include "app/label.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/program.h"
#include "runtime/table_bindings.h"
#include "skin/skin_attach.h"
#include "skinlib/attach_res.h"
#include "tests/support/folders.h"
#include "tests/support/pump.h"
#include "tests/support/win_test.h"
#include "tests/support/fake_high_contrast.h"

using namespace zt;
using namespace zt::app;

namespace {

// The controls of the one main window the test has made.
HWND ControlHandle(ControlId id) { return MainWindowOf(MainWindowHandle())->Control(id); }

// The system's caption height for this process only (not written to the registry), given back
// at the end.
class CaptionHeight {
 public:
  explicit CaptionHeight(int height) {
    saved_.cbSize = sizeof saved_;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
    NONCLIENTMETRICSW m = saved_;
    m.iCaptionHeight = height;
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof m, &m, 0);
  }
  ~CaptionHeight() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0); }

 private:
  NONCLIENTMETRICSW saved_{};
};

// "" when every control but the timers lies inside the client area (标签1 reaches past the
// right edge by the layout's design, so only its height counts).
std::string ControlsOutsideTheClient(HWND w) {
  RECT client;
  GetClientRect(w, &client);
  std::string wrong;
  for (const ControlSpec& s : kLayout) {
    if (s.kind == ControlKind::Timer) continue;
    RECT r;
    GetWindowRect(ControlHandle(s.id), &r);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    if (s.id == ControlId::Label1) r.right = client.right;
    RECT both;
    IntersectRect(&both, &r, &client);
    if (!EqualRect(&both, &r)) wrong += std::string(s.name) + " cut off; ";
  }
  return wrong;
}

// A capture for people to look at: build/skin-shots/caption-<height>-<frame>.bmp.
void SaveShot(HWND w, int height, bool skinned) {
  SetLabelCaption(ControlHandle(ControlId::Label2), "已经运行：7秒");
  UpdateWindow(w);
  test::WaitForPainted();
  test::SaveBmp(test::CaptureWindow(w),
                test::ShotPath("caption-" + std::to_string(height) + (skinned ? "-skinned" : "-system")));
}

}  // namespace

TEST(CaptionHeight, EveryControlStaysInsideTheClientAreaSkinnedOrNot) {
  test::FakeHighContrast highContrast(false);
  InitProcessState();
  ScopedOverride linked(api::SkinH_AttachRes, &::SkinH_AttachRes);
  const int dpi = SystemDpi();
  for (int height : {18, 30, 40}) {
    CaptionHeight caption(height);
    // What the system makes of the setting, which differs between systems and Wine versions.
    const int systemCaption = GetSystemMetrics(SM_CYCAPTION);
    for (bool skinned : {false, true}) {
      SCOPED_TRACE(testing::Message() << "caption height " << height << " (the system's caption " << systemCaption
                                      << ")" << (skinned ? ", skinned" : ", the system's frame"));
      highContrast.Set(!skinned);
      ASSERT_TRUE(LoadWiredMainWindow());
      HWND w = MainWindowHandle();
      test::WaitForPainted();
      EXPECT_EQ(ControlsOutsideTheClient(w), "");
      // The band between the top border and the client area: the skin's own, or the system's.
      RECT client;
      GetClientRect(w, &client);
      MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&client), 2);
      RECT outer;
      GetWindowRect(w, &outer);
      const int band = (client.top - outer.top) - (client.left - outer.left);
      EXPECT_EQ(band, skinned ? ScaleToDpi(19, dpi) : systemCaption);
      SaveShot(w, height, skinned);
      RECT r;
      GetWindowRect(w, &r);
      EXPECT_EQ(r.right - r.left, ScaleToDpi(kMainWidth, dpi));
      if (skinned) {
        EXPECT_EQ(r.bottom - r.top, ScaleToDpi(kMainHeight, dpi)) << "the skinned frame keeps the outer size";
      } else {
        EXPECT_GE(r.bottom - r.top, ScaleToDpi(kMainHeight, dpi));
      }
      DestroyWindow(w);
      test::WaitForPainted();
    }
  }
  ReleaseProcessState();
}
