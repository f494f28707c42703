#include "bench/click_timing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "tests/support/keys.h"
#include "tests/support/pump.h"

namespace zt::bench {
namespace {

using test::PressKey;
using test::PumpFor;

constexpr char kMainCaption[] = "Zelvotap   By：Tolvey";
constexpr char kStandInCaption[] = "HD-Frontend (stand-in target)";
constexpr unsigned long kClickPoint = 700 + 65536 * 491;
// A pointer move the benchmark posts to the stand-in just before it presses a key: its time
// in the stand-in's log is the key's time on the same clock as the clicks. No real pointer
// move carries these button flags.
constexpr unsigned long kMarkerFlags = 0x5A00;
// What KeyWatch.exe posts when it sees F9 go down.
constexpr unsigned long kWatchFlags = 0x5B00;
// Long enough for any reader of the key state to see the key down (Wine answers "up" from a
// cache for up to 50 ms); the hold does not enter the figures, which start at the press.
constexpr int kHoldMs = 100;
constexpr double kHotkeyPeriod = 453, kButtonPeriod = 456;

// The stand-in's log, read as it grows: the times of the clicks and of the markers.
class StandInLog {
 public:
  explicit StandInLog(std::string path) : path_(std::move(path)) {}

  void Update() {
    HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    SetFilePointer(h, static_cast<LONG>(offset_), nullptr, FILE_BEGIN);
    std::string text;
    char buf[16384];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) text.append(buf, n);
    CloseHandle(h);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      double ms = 0;
      unsigned long msg = 0, wp = 0, lp = 0;
      if (std::sscanf(text.substr(start, end - start).c_str(), "%lf %lu %lu %lu", &ms, &msg, &wp, &lp) != 4) continue;
      if (msg == WM_LBUTTONDOWN && lp == kClickPoint) clicks_.push_back(ms);
      if (msg == WM_MOUSEMOVE && wp == kMarkerFlags) markers_[lp] = ms;
      if (msg == WM_MOUSEMOVE && wp == kWatchFlags) watched_.push_back(ms);
    }
    offset_ += start;
  }

  const std::vector<double>& clicks() const { return clicks_; }
  // Time of a marker; negative until it is logged.
  double Marker(unsigned long id) const {
    auto it = markers_.find(id);
    return it == markers_.end() ? -1 : it->second;
  }
  // ms from a time to the first time KeyWatch saw the key after it; negative when it did not.
  double WatchedAfter(double ms) const {
    for (double t : watched_) {
      if (t >= ms) return t - ms < 1000 ? t - ms : -1;
    }
    return -1;
  }
  // Clicks logged after a time.
  std::vector<double> ClicksAfter(double ms) const {
    std::vector<double> out;
    for (double t : clicks_) {
      if (t > ms) out.push_back(t);
    }
    return out;
  }

 private:
  std::string path_;
  std::size_t offset_ = 0;
  std::vector<double> clicks_;
  std::map<unsigned long, double> markers_;
  std::vector<double> watched_;
};

std::vector<double> Intervals(const std::vector<double>& t) {
  std::vector<double> d;
  for (std::size_t i = 1; i < t.size(); ++i) d.push_back(t[i] - t[i - 1]);
  return d;
}

HWND ChildOf(HWND parent, const char* cls, const char* text) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char name[64] = {}, caption[64] = {};
    GetClassNameA(c, name, sizeof name);
    if (lstrcmpiA(name, cls) != 0) continue;
    if (!text) return c;
    DWORD_PTR got = 0;
    SendMessageTimeoutA(c, WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption), SMTO_ABORTIFHUNG, 5000,
                        &got);
    if (lstrcmpA(caption, text) == 0) return c;
  }
  return nullptr;
}

class Session {
 public:
  Session(HWND standIn, StandInLog& log) : standIn_(standIn), log_(log) {}

  // Waits, handling messages, until cond holds; false at the deadline.
  bool WaitFor(const std::function<bool()>& cond, double timeout_ms) {
    const double start = NowMs();
    for (;;) {
      log_.Update();
      if (cond()) return true;
      if (NowMs() - start > timeout_ms) return false;
      PumpFor(10);
    }
  }

  // Posts a marker, presses the key and lets it go; the marker's time in the log.
  double Press(WORD vk) {
    const unsigned long id = ++markerId_;
    PostMessageA(standIn_, WM_MOUSEMOVE, kMarkerFlags, static_cast<LPARAM>(id));
    PressKey(vk, true);
    PumpFor(kHoldMs);
    PressKey(vk, false);
    if (!WaitFor([&] { return log_.Marker(id) >= 0; }, 5000)) return -1;
    return log_.Marker(id);
  }

  // F10 until a period and a half goes by without a click.
  bool Pause(int& lost) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      const double at = Press(VK_F10);
      if (at < 0) return false;
      PumpFor(static_cast<int>(kHotkeyPeriod * 1.5));
      log_.Update();
      // A click already due when the key was pressed may still come just after it.
      if (log_.ClicksAfter(at + 100).empty()) return true;
      ++lost;
    }
    return false;
  }

  // F9 from a stopped click timer: ms from the press to the timer's restart, the first click
  // coming one period later. False when no press took effect.
  bool Restart(double& response, double& seen, int& lost) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      const double at = Press(VK_F9);
      if (at < 0) return false;
      if (WaitFor([&] { return !log_.ClicksAfter(at).empty(); }, kHotkeyPeriod + 1500)) {
        response = log_.ClicksAfter(at).front() - at - kHotkeyPeriod;
        seen = log_.WatchedAfter(at);
        return true;
      }
      ++lost;
    }
    return false;
  }

 private:
  HWND standIn_;
  StandInLog& log_;
  unsigned long markerId_ = 0;
};

}  // namespace

ClickFigures MeasureClicks(int clicks, int trials) {
  ClickFigures f;
  RunFolder standInFolder({"HD-Frontend.exe"});
  const std::string logPath = standInFolder / "clicks.log";
  Process standIn(standInFolder / "HD-Frontend.exe", "\"" + logPath + "\"", standInFolder.path());
  HWND target = standIn.started() ? WaitForWindow(standIn.pid(), kStandInCaption, 30000, 20) : nullptr;
  if (!target) {
    f.error = "the stand-in did not start";
    return f;
  }
  // Another process reading F9 as often as it can: the floor for any hotkey by polling.
  Process watch(BinFolder() + "\\KeyWatch.exe", std::to_string(reinterpret_cast<UINT_PTR>(target)),
                standInFolder.path());
  RunFolder programFolder({"Zelvotap.exe"});
  Process program(programFolder / "Zelvotap.exe", "", programFolder.path());
  HWND main = program.started() ? WaitForWindow(program.pid(), kMainCaption, 30000, 20) : nullptr;
  HWND edit = main ? ChildOf(main, "Edit", nullptr) : nullptr;
  HWND button = main ? ChildOf(main, "Button", "设置") : nullptr;
  if (!edit || !button) {
    f.error = "the program's window did not come";
    return f;
  }

  StandInLog log(logPath);
  Session session(target, log);
  test::KeySink sink;
  // A run far longer than the benchmark: it never stops by itself here.
  SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("100000"), SMTO_ABORTIFHUNG, 5000, nullptr);
  PostMessageA(button, BM_CLICK, 0, 0);
  if (!test::BringToFront(sink.window()) || !test::WaitForSettledKeyboard()) {
    f.error = "the keyboard did not settle";
    return f;
  }
  const std::size_t want = static_cast<std::size_t>(clicks) + 1;
  if (!session.WaitFor([&] { return log.clicks().size() >= want; }, want * kButtonPeriod * 3)) {
    f.error = "the clicks after 设置 did not come";
    return f;
  }
  f.intervals456 = Intervals(log.clicks());

  // F9 during the run: from then on every 453 ms. A press the program missed leaves 456.
  for (int attempt = 0;; ++attempt) {
    const double at = session.Press(VK_F9);
    const bool enough = session.WaitFor([&] { return log.ClicksAfter(at).size() >= 4; }, 5000);
    const std::vector<double> after = log.ClicksAfter(at);
    std::vector<double> d = Intervals(after);
    std::sort(d.begin(), d.end());
    if (at >= 0 && enough && d[d.size() / 2] < (kHotkeyPeriod + kButtonPeriod) / 2) {
      f.hotkeyResponse.push_back(after.front() - at - kHotkeyPeriod);
      if (log.WatchedAfter(at) >= 0) {
        f.keySeen.push_back(log.WatchedAfter(at));
        f.ownShare.push_back(f.hotkeyResponse.back() - f.keySeen.back());
      }
      session.WaitFor([&] { return log.ClicksAfter(at).size() >= want; }, want * kHotkeyPeriod * 3);
      f.intervals453 = Intervals(log.ClicksAfter(at));
      break;
    }
    if (attempt == 10) {
      f.error = "F9 did not change the click period";
      return f;
    }
    ++f.lostPresses;
  }

  // F10, then F9 from the stopped timer, over and over.
  while (static_cast<int>(f.hotkeyResponse.size()) < trials) {
    if (!session.Pause(f.lostPresses)) {
      f.error = "F10 did not stop the clicks";
      break;
    }
    double response = 0, seen = -1;
    if (!session.Restart(response, seen, f.lostPresses)) {
      f.error = "F9 did not restart the clicks";
      break;
    }
    f.hotkeyResponse.push_back(response);
    if (seen >= 0) {
      f.keySeen.push_back(seen);
      f.ownShare.push_back(response - seen);
    }
  }
  f.programPeak = PeakWorkingSet(program.handle(), LinuxPidOf(programFolder.name()));
  program.Close(main);
  standIn.Close(target);
  return f;
}

}  // namespace zt::bench
