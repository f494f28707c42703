// HD-Frontend.exe, the stand-in target: a plain window that shows every mouse message it
// receives, so the clicks the auto-clicker posts can be seen arriving.
//
// Usage: HD-Frontend.exe [log file]
// With a log file (everything after the program name, quotes removed) it appends one line per
// mouse message, written through at once, with the file shared for reading and writing:
//
//   <ms> <message> <wParam> <lParam>      e.g.  1234.567 513 1 32178876
//
// <ms> is the time since the process started on the performance counter, in milliseconds with
// three decimals; the other three are unsigned decimals. Lines end with CR LF. Logged messages:
// WM_MOUSEMOVE, WM_{L,R,M}BUTTON{DOWN,UP,DBLCLK}, WM_MOUSEWHEEL and WM_CONTEXTMENU, whether
// posted by another program or made by the real mouse.

#include <windows.h>

#include <string>

#include "demo/message_log.h"
#include "demo/mouse_text.h"
#include "demo/painter.h"
#include "demo/view_state.h"
#include "base/window_proc.h"

namespace zt::demo {
namespace {

constexpr char kClassName[] = "ZtStandInTarget";
constexpr char kCaption[] = "HD-Frontend (stand-in target)";
// Wider than the point the clicker aims at, (700, 491), with room around it.
constexpr int kClientW = 1024;
constexpr int kClientH = 720;

// The window's state: attached at its first WM_NCCREATE, filled in by Run once the window
// exists, freed with it.
struct StandInWindow {
  ViewState view;
  MessageLog log;
  std::string logStatus;
  Painter* painter = nullptr;

  void OnMouseMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    MouseMessage m;
    m.micros = MicrosSinceStart();
    m.msg = msg;
    m.wparam = static_cast<std::uint32_t>(wp);
    m.lparam = static_cast<std::uint32_t>(lp);
    log.Append(m);
    view.Record(m);
    InvalidateRect(w, nullptr, FALSE);
  }

  void Paint(HWND w, HDC dc) {
    if (painter) painter->Paint(w, dc, view, logStatus);
  }

  void OnKey(HWND w, WPARAM key) {
    if (key == 'C') {
      view.Clear();
      InvalidateRect(w, nullptr, FALSE);
    }
  }

  LRESULT OnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (IsWatched(msg)) {
      // Handled here and not passed on: the default handling would add messages of its own
      // (a right-button release turns into a context-menu message), blurring what arrived.
      OnMouseMessage(w, msg, wp, lp);
      return 0;
    }
    switch (msg) {
      case WM_PAINT: {
        PaintDc paint(w);
        Paint(w, paint.get());
        return 0;
      }
      case WM_PRINTCLIENT:  // PrintWindow captures get the same picture
        Paint(w, reinterpret_cast<HDC>(wp));
        return 0;
      case WM_ERASEBKGND: return 1;  // the whole client is painted from the off-screen buffer
      case WM_KEYDOWN: OnKey(w, wp); return 0;
      case WM_DESTROY: PostQuitMessage(0); return 0;
      default: return DefWindowProcA(w, msg, wp, lp);
    }
  }
};

using StandInProc = WindowProcOf<StandInWindow>;

int Run(HINSTANCE inst, int show) {
  Painter painter;

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;  // real double clicks show up as such
  wc.lpfnWndProc = &StandInProc::Proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kClassName;
  if (!RegisterClassExA(&wc)) return 1;

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT r{0, 0, kClientW, kClientH};
  AdjustWindowRect(&r, style, FALSE);
  HWND w = CreateWindowExA(0, kClassName, kCaption, style, 0, 0, r.right - r.left, r.bottom - r.top, nullptr,
                           nullptr, inst, nullptr);
  if (!w) return 1;
  StandInWindow& app = *StandInProc::Of(w);
  std::string path = ArgumentAfterProgram(GetCommandLineA());
  if (path.empty()) {
    app.logStatus = "Log: off (give a file path on the command line to log every message)";
  } else if (app.log.Open(path)) {
    app.logStatus = "Log: " + path;
  } else {
    app.logStatus = "Log: cannot open " + path;
  }
  app.painter = &painter;
  ShowWindow(w, show);
  UpdateWindow(w);

  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return static_cast<int>(m.wParam);
}

}  // namespace
}  // namespace zt::demo

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
  zt::demo::StartClock();
  return zt::demo::Run(inst, show);
}
