// Runs the program's own start-up and, from inside its loop, measures every label's text with
// the label's own font against the label's client area. One line per control of the layout:
//   <index> <text width> <text height> <client width> <client height>
// (0 0 for controls that are no labels), written to the file named by the first argument; then
// the window is closed. The measuring must be done here: a font lives in its own process.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/click_run.h"
#include "app/label.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/program.h"

namespace {

const char* g_report = "";

// Wide, as the labels hold and draw their texts.
std::wstring LabelText(HWND w) {
  wchar_t buf[256] = {};
  GetWindowTextW(w, buf, 256);
  std::wstring s = buf;
  // The labels draw one line and leave line breaks out.
  std::erase_if(s, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
  return s;
}

void CALLBACK MeasureAndClose(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  using namespace zt::app;
  const MainWindow& window = *MainWindowOf(MainWindowHandle());
  // 标签2 as a run shows it.
  SetLabelCaption(window.Control(ControlId::Label2), ElapsedLabelText(59));
  FILE* out = std::fopen(g_report, "wb");
  for (const ControlSpec& s : kLayout) {
    HWND c = window.Control(s.id);
    SIZE extent{0, 0};
    RECT r{};
    GetClientRect(c, &r);
    if (s.kind == ControlKind::Label || s.kind == ControlKind::TransLabel) {
      std::wstring text = LabelText(c);
      HDC dc = GetDC(c);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(c, WM_GETFONT, 0, 0)));
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      SelectObject(dc, old);
      ReleaseDC(c, dc);
    }
    if (out) std::fprintf(out, "%d %ld %ld %ld %ld\n", static_cast<int>(s.id), extent.cx, extent.cy, r.right, r.bottom);
  }
  if (out) std::fclose(out);
  PostMessageA(MainWindowHandle(), WM_CLOSE, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 3;
  g_report = argv[1];
  SetTimer(nullptr, 0, 200, &MeasureAndClose);
  return zt::app::RunProgram();
}
