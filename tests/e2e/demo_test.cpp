// HD-Frontend.exe, the stand-in target: its window, its picture of a click and its message log.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/win_test.h"

namespace {

using zt::test::BinDir;
using zt::test::WaitUntil;

constexpr char kCaption[] = "HD-Frontend (stand-in target)";
constexpr std::uint32_t kClickPoint = 32178876;    // (700, 491)
constexpr std::uint32_t kShiftedPoint = 57279749;  // (1285, 874)

struct Post {
  UINT msg;
  std::uint32_t wparam;
  std::uint32_t lparam;
};

struct LogLine {
  std::string time;  // as written
  double ms = 0;
  std::uint64_t msg = 0, wparam = 0, lparam = 0;
};

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Splits the log into complete lines; a line still being written (no CR LF yet) is left out.
std::vector<std::string> CompleteLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    out.push_back(text.substr(start, end - start));
  }
  return out;
}

// "<ms>.<3 digits> <msg> <wParam> <lParam>", single spaces, unsigned decimals up to 2^32 - 1.
bool ParseLine(const std::string& line, LogLine* out) {
  std::vector<std::string> f;
  size_t start = 0;
  for (size_t sp; (sp = line.find(' ', start)) != std::string::npos; start = sp + 1) {
    f.push_back(line.substr(start, sp - start));
  }
  f.push_back(line.substr(start));
  if (f.size() != 4) return false;
  size_t dot = f[0].find('.');
  if (dot == std::string::npos || !AllDigits(f[0].substr(0, dot)) || f[0].size() - dot - 1 != 3 ||
      !AllDigits(f[0].substr(dot + 1))) {
    return false;
  }
  for (int i = 1; i < 4; ++i) {
    if (!AllDigits(f[i]) || f[i].size() > 10 || std::stoull(f[i]) > 0xFFFFFFFFull) return false;
  }
  out->time = f[0];
  out->ms = std::stod(f[0]);
  out->msg = std::stoull(f[1]);
  out->wparam = std::stoull(f[2]);
  out->lparam = std::stoull(f[3]);
  return true;
}

bool IsPosted(const LogLine& l, const std::vector<Post>& posts) {
  for (const Post& p : posts) {
    if (l.msg == p.msg && l.wparam == p.wparam && l.lparam == p.lparam) return true;
  }
  return false;
}

class StandIn {
 public:
  explicit StandIn(const std::string& args) {
    launched_ = GetTickCount();
    proc_ = zt::test::ChildProcess(BinDir() + "\\HD-Frontend.exe", args);
    if (proc_.started()) window_ = zt::test::WaitForTopWindow(proc_.pid(), nullptr, kCaption);
  }
  HWND window() const { return window_; }
  zt::test::ChildProcess& process() { return proc_; }
  DWORD ms_since_launch() const { return GetTickCount() - launched_; }

 private:
  DWORD launched_ = 0;
  zt::test::ChildProcess proc_;
  HWND window_ = nullptr;
};

TEST(StandInTarget, LogsEveryPostedMouseMessageInOrderAndNothingElse) {
  zt::test::TempDir dir;
  ASSERT_TRUE(CreateDirectoryA((dir / "log dir").c_str(), nullptr));
  const std::string log = dir / "log dir\\mouse log.txt";
  // The log is appended to, not replaced.
  zt::test::WriteFileBytes(log, "earlier\r\n");

  StandIn target("\"" + log + "\"");
  ASSERT_TRUE(target.window()) << "no stand-in window";

  const std::vector<Post> posts = {
      {WM_MOUSEMOVE, 2, kClickPoint},          {WM_LBUTTONDOWN, 1, kClickPoint},
      {WM_LBUTTONUP, 0, kClickPoint},          {WM_LBUTTONDBLCLK, 0, kClickPoint},
      {WM_RBUTTONDOWN, 2, kClickPoint},        {WM_RBUTTONUP, 2, kClickPoint},
      {WM_CONTEXTMENU, 132782, kShiftedPoint}, {WM_MBUTTONDOWN, 16, kClickPoint},
      {WM_MBUTTONUP, 0, kClickPoint},          {WM_MBUTTONDBLCLK, 0, kClickPoint},
      {WM_MOUSEWHEEL, 7864336, kShiftedPoint}, {WM_MOUSEWHEEL, 0xFF880010u, kShiftedPoint},
      {WM_MOUSEMOVE, 2, 0xFFFF000Au},
  };
  PostMessageA(target.window(), WM_USER + 7, 1, kClickPoint);  // not a mouse message: not logged
  for (const Post& p : posts) ASSERT_TRUE(PostMessageA(target.window(), p.msg, p.wparam, p.lparam));

  std::vector<LogLine> seen, foreign;
  std::vector<std::string> lines;
  auto all_logged = [&] {
    std::string text = zt::test::ReadFileBytes(log);
    if (text.rfind("earlier\r\n", 0) != 0) return false;
    lines = CompleteLines(text.substr(9));
    seen.clear();
    foreign.clear();
    for (const std::string& s : lines) {
      LogLine l;
      if (!ParseLine(s, &l)) return true;  // a malformed line fails below, no need to wait
      (IsPosted(l, posts) ? seen : foreign).push_back(l);
    }
    return seen.size() >= posts.size();
  };
  ASSERT_TRUE(WaitUntil(all_logged)) << "logged " << seen.size() << " of " << posts.size();
  DWORD elapsed = target.ms_since_launch();

  for (const std::string& s : lines) {
    LogLine l;
    EXPECT_TRUE(ParseLine(s, &l)) << "malformed line: " << s;
  }
  ASSERT_EQ(seen.size(), posts.size());
  for (size_t i = 0; i < posts.size(); ++i) {
    EXPECT_EQ(seen[i].msg, posts[i].msg) << "line " << i;
    EXPECT_EQ(seen[i].wparam, posts[i].wparam) << "line " << i;
    EXPECT_EQ(seen[i].lparam, posts[i].lparam) << "line " << i;
  }
  // Only the real pointer may add lines of its own, and those are plain moves (no button held:
  // a right-button release must not be turned into a context-menu message either).
  for (const LogLine& l : foreign) {
    EXPECT_EQ(l.msg, static_cast<std::uint64_t>(WM_MOUSEMOVE)) << "unexpected message " << l.msg;
    EXPECT_EQ(l.wparam, 0u) << "unexpected pointer move wParam";
  }

  // Times count from the stand-in's own start, on a clock that never goes back.
  std::vector<LogLine> all;
  for (const std::string& s : lines) {
    LogLine l;
    if (ParseLine(s, &l)) all.push_back(l);
  }
  for (size_t i = 1; i < all.size(); ++i) {
    EXPECT_GE(all[i].ms, all[i - 1].ms) << all[i - 1].time << " then " << all[i].time;
  }
  ASSERT_FALSE(all.empty());
  EXPECT_GT(all.front().ms, 0.0);
  EXPECT_LE(all.back().ms, elapsed + 50.0) << "time is not counted from the process start";
}

TEST(StandInTarget, WindowAtTheScreenOriginHoldsTheClickPoint) {
  StandIn target("");
  ASSERT_TRUE(target.window());
  RECT wr, cr;
  GetWindowRect(target.window(), &wr);
  GetClientRect(target.window(), &cr);
  EXPECT_EQ(wr.left, 0);
  EXPECT_EQ(wr.top, 0);
  EXPECT_GE(cr.right, 1000);
  EXPECT_GE(cr.bottom, 700);
  HWND first = nullptr;
  for (HWND w : zt::test::TopWindowsOf(target.process().pid())) {
    if (IsWindowVisible(w)) {
      first = w;
      break;
    }
  }
  EXPECT_EQ(first, target.window()) << "the lookup takes the first visible top-level window";
}

TEST(StandInTarget, KeepsRunningWhenTheLogCannotBeOpened) {
  const char* const cases[] = {"", "\"Z:\\no such folder\\here\\log.txt\""};
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    StandIn target(args);
    ASSERT_TRUE(target.window());
    PostMessageA(target.window(), WM_LBUTTONDOWN, 1, kClickPoint);
    PostMessageA(target.window(), WM_LBUTTONUP, 0, kClickPoint);
    // A message sent after the posts returns only once they have been handled.
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(SendMessageTimeoutA(target.window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored));
    EXPECT_TRUE(target.process().Running());
  }
}

// Raises the stand-in above anything else the test run may have on the screen, so that a capture
// shows it, and gives its client's origin within a capture of the whole window.
POINT RaiseAndFindClient(HWND w) {
  SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  RECT wr;
  GetWindowRect(w, &wr);
  return POINT{origin.x - wr.left, origin.y - wr.top};
}

// Marks the click point from the start, then the latest press where it landed; leaves
// screenshots beside the build for a look.
TEST(StandInTarget, MarksTheClickPointAndThenThePressAtItsPoint) {
  StandIn target("");
  HWND w = target.window();
  ASSERT_TRUE(w);
  const POINT client = RaiseAndFindClient(w);
  const int cx = client.x + 700, cy = client.y + 491;
  zt::test::Capture shot;

  const COLORREF awaited = RGB(200, 60, 120);
  bool waiting = WaitUntil([&] {
    shot = zt::test::CaptureWindow(w);
    return shot.width > cx && shot.height > cy && shot.at(cx, cy) == awaited;
  });
  if (shot.width > 0) zt::test::SaveBmp(shot, BinDir() + "\\..\\demo-window-waiting.bmp");
  EXPECT_TRUE(waiting) << "no waiting mark at client (700, 491) before the first click";

  auto at = [](int x, int y) { return static_cast<std::uint32_t>(x + 65536 * y); };
  const std::vector<Post> posts = {
      {WM_MOUSEMOVE, 2, at(840, 210)},   {WM_RBUTTONDOWN, 2, at(840, 210)}, {WM_RBUTTONUP, 2, at(840, 210)},
      {WM_CONTEXTMENU, 132782, at(1425, 593)}, {WM_MOUSEMOVE, 2, at(300, 560)}, {WM_MBUTTONDOWN, 16, at(300, 560)},
      {WM_MBUTTONUP, 0, at(300, 560)},   {WM_MOUSEMOVE, 2, kClickPoint},    {WM_LBUTTONDOWN, 1, kClickPoint},
      {WM_LBUTTONUP, 0, kClickPoint},    {WM_MOUSEWHEEL, 7864336, kShiftedPoint},
  };
  for (const Post& p : posts) PostMessageA(w, p.msg, p.wparam, p.lparam);

  const COLORREF left_button = RGB(30, 111, 217);
  bool marked = WaitUntil([&] {
    shot = zt::test::CaptureWindow(w);
    return shot.width > cx && shot.height > cy && shot.at(cx, cy) == left_button;
  });
  if (shot.width > 0) zt::test::SaveBmp(shot, BinDir() + "\\..\\demo-window.bmp");
  EXPECT_TRUE(marked) << "no left-press marker at client (700, 491)";
}

// The left ruler's numbers read whole beside the message panel: one cut to "10" would read as
// a wrong place. A number runs up to the panel only when the panel cuts it.
TEST(StandInTarget, LeftRulerNumbersStandClearOfTheMessagePanel) {
  StandIn target("");
  HWND w = target.window();
  ASSERT_TRUE(w);
  const POINT client = RaiseAndFindClient(w);
  const int left = client.x, top = client.y;
  const COLORREF back = RGB(246, 248, 251), border = RGB(210, 216, 225);
  auto ink = [](COLORREF p) { return GetRValue(p) < 200 && GetBValue(p) < 215; };  // the ruler's grey text
  zt::test::Capture shot;
  ASSERT_TRUE(WaitUntil([&] {
    shot = zt::test::CaptureWindow(w);
    return shot.width > left + 100 && shot.height > top + 400 && shot.at(left + 1, top + 150) != 0 &&
           shot.at(left + 8, top + 470) == back;
  })) << "the canvas was not painted";
  for (int number : {100, 200, 300}) {
    SCOPED_TRACE(number);
    // The panel's edge in the middle of the number's line, and the number's last inked column.
    const int y0 = top + number + 2, y1 = top + number + 16;
    int panel = -1, last = -1;
    for (int x = left + 1; x < left + 100 && panel < 0; ++x)
      if (shot.at(x, (y0 + y1) / 2) == border) panel = x;
    ASSERT_GT(panel, 0) << "no message panel beside the ruler";
    for (int x = left; x < panel; ++x)
      for (int y = y0; y < y1; ++y)
        if (ink(shot.at(x, y))) last = x;
    ASSERT_GT(last, 0) << "no number drawn";
    EXPECT_LT(last, panel - 2) << "the number runs into the panel at x " << panel - left;
  }
}

}  // namespace
