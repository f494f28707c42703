// The stand-in target HD-Frontend.exe, started with a log of the mouse messages it receives,
// and what the log tells: the clicks at the program's click point and their timing. For the
// tests and the benchmark alike.
#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/desktop.h"

namespace zt::test {

inline constexpr unsigned long kClickPoint = 700 + 65536 * 491;  // client point (700, 491)

// A client point as a mouse message's lParam packs it, written (x, y) in a failure.
struct ClientPoint {
  int x, y;
  bool operator==(const ClientPoint&) const = default;
};
inline constexpr ClientPoint kClickAt{700, 491};
inline ClientPoint PointOf(unsigned long lParam) {
  return {static_cast<short>(lParam & 0xFFFF), static_cast<short>(lParam >> 16)};
}
inline std::ostream& operator<<(std::ostream& os, const ClientPoint& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

struct LoggedMessage {
  double ms;
  unsigned long message, wParam, lParam;
};
inline std::ostream& operator<<(std::ostream& os, const LoggedMessage& m) {
  return os << "message 0x" << std::hex << m.message << std::dec << " wParam " << m.wParam << " at "
            << PointOf(m.lParam) << ", " << m.ms << " ms";
}

// Every message line of a stand-in's log.
inline std::vector<LoggedMessage> ReadStandInLog(const std::string& path) {
  std::vector<LoggedMessage> out;
  const std::string text = ReadFileBytes(path);
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    LoggedMessage m{};
    if (std::sscanf(text.substr(start, end - start).c_str(), "%lf %lu %lu %lu", &m.ms, &m.message, &m.wParam,
                    &m.lParam) == 4) {
      out.push_back(m);
    }
  }
  return out;
}

// The messages logged at the click point; the real pointer may add moves elsewhere, never there.
inline std::vector<LoggedMessage> PostedClicks(const std::string& log) {
  std::vector<LoggedMessage> out;
  for (const LoggedMessage& m : ReadStandInLog(log)) {
    if (m.lParam == kClickPoint) out.push_back(m);
  }
  return out;
}

// The stand-in target, logging the mouse messages it receives into a file of its own.
class StandIn {
 public:
  StandIn() : process_(BinDir() + "\\HD-Frontend.exe", "\"" + log_ + "\"") {
    window_ = WaitForTopWindow(process_.pid(), nullptr, kStandInCaption);
  }
  HWND window() const { return window_; }
  ChildProcess& process() { return process_; }
  // The folder of its log, and the log.
  const std::string& folder() const { return logDir_.path(); }
  const std::string& logPath() const { return log_; }
  // Asks it to close; kills it when it has not ended in time.
  void Close() {
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    process_.WaitExit(5000);
    process_.Kill();
  }

  std::vector<LoggedMessage> Log() const { return ReadStandInLog(log_); }
  std::vector<LoggedMessage> ClickMessages() const { return PostedClicks(log_); }
  // Times of the left-button presses at the click point: one per click.
  std::vector<double> ClickTimes() const {
    std::vector<double> t;
    for (const LoggedMessage& m : ClickMessages()) {
      if (m.message == WM_LBUTTONDOWN) t.push_back(m.ms);
    }
    return t;
  }
  std::size_t Clicks() const { return ClickTimes().size(); }

  // True once no click has come for quiet_ms.
  std::function<bool()> ClicksStopped(DWORD quiet_ms = 1200) const {
    auto seen = std::make_shared<std::size_t>(Clicks());
    auto since = std::make_shared<DWORD>(GetTickCount());
    return [this, seen, since, quiet_ms] {
      const std::size_t now = Clicks();
      if (now != *seen) {
        *seen = now;
        *since = GetTickCount();
      }
      return GetTickCount() - *since >= quiet_ms;
    };
  }
  std::function<bool()> ClicksReach(std::size_t n) const {
    return [this, n] { return Clicks() >= n; };
  }

 private:
  TempDir logDir_;
  std::string log_ = logDir_ / "clicks.log";
  ChildProcess process_;
  HWND window_ = nullptr;
};

}  // namespace zt::test
