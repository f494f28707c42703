// Makes the picture README shows (docs/zelvotap.png) from the build, always the same way: the
// real program, next to the stand-in target, during a click run of 60 seconds started with 设置,
// captured from the screen once it shows 3 seconds, with the pointer away from it. Writes a
// 24-bit BMP; scripts/run --picture turns it into the PNG and the picture's test compares the
// two, so the picture cannot drift from what the build draws.
// Usage: readme_picture.exe <bmp path>
// Exit code 0 when the picture was written, 1 when the program did not get there in time.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/keys.h"
#include "tests/support/win_test.h"

namespace {

using zt::test::WaitUntil;
using zt::test::WindowText;

using zt::test::kMainCaption;
using zt::test::kStandInCaption;
constexpr char kRunLength[] = "60";
constexpr char kShownElapsed[] = "已经运行：3秒";

bool Fail(const char* what) {
  std::fprintf(stderr, "readme_picture: %s\n", what);
  return false;
}

bool SamePixels(const zt::test::Capture& a, const zt::test::Capture& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool MakePicture(const std::string& out) {
  zt::test::TempDir dir;
  const std::string bin = zt::test::BinDir();
  zt::test::CopyFileOrFail(bin + "\\HD-Frontend.exe", dir / "HD-Frontend.exe");
  zt::test::CopyFileOrFail(bin + "\\Zelvotap.exe", dir / "Zelvotap.exe");
  SetCursorPos(5, 5);
  zt::test::ChildProcess target(dir / "HD-Frontend.exe", "", dir.path());
  if (!zt::test::WaitForTopWindow(target.pid(), nullptr, kStandInCaption)) return Fail("no stand-in window");
  zt::test::ChildProcess program(dir / "Zelvotap.exe", "", dir.path());
  HWND main = zt::test::WaitForTopWindow(program.pid(), nullptr, kMainCaption);
  if (!main) return Fail("no main window");
  if (!zt::test::BringToFront(main)) return Fail("the main window does not come to the front");
  HWND edit = zt::test::ChildOf(main, "Edit");
  HWND button = zt::test::ChildOf(main, "Button", "设置");
  HWND label = zt::test::ChildOf(main, "ZelvotapLabel");  // 标签2, the first label
  if (!edit || !button || !label) return Fail("controls missing");

  // Through the controls' own messages, which reach them wherever the windows lie; the
  // button's click takes the focus as a mouse click does.
  for (const char* c = kRunLength; *c; ++c) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 1);
  if (!WaitUntil([&] { return WindowText(edit) == kRunLength; })) return Fail("the run length was not typed");
  PostMessageA(button, BM_CLICK, 0, 0);
  if (!WaitUntil([&] { return WindowText(label) == kShownElapsed; }, 10000)) return Fail("the run did not count");

  // The picture once the screen holds still, while the label still says the same.
  zt::test::Capture last = zt::test::CaptureWindow(main), shot;
  if (!WaitUntil([&] {
        shot = zt::test::CaptureWindow(main);
        bool still = SamePixels(shot, last) && WindowText(label) == kShownElapsed;
        last = shot;
        return still;
      }, 900)) {
    return Fail("the window did not hold still");
  }
  zt::test::SaveBmp(shot, out);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: readme_picture.exe <bmp path>\n");
    return 2;
  }
  return MakePicture(argv[1]) ? 0 : 1;
}
