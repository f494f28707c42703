#include "bench/stand_in_log.h"

#include <cstdio>

#include "bench/bench_support.h"
#include "tests/support/keys.h"
#include "tests/support/pump.h"

namespace zt::bench {
namespace {

// Long enough for any reader of the key state to see the key down (Wine answers "up" from a
// cache for 50 ms by a tick count that can lag, and a timer reader looks only every 10 ms);
// the hold does not enter the figures, which start at the press.
constexpr int kHoldMs = 150;

}  // namespace

void StandInLog::Update() {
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
    if (msg == WM_LBUTTONDOWN && lp == test::kClickPoint) clicks_.push_back(ms);
    const bool marked = wp == static_cast<unsigned long>(Mark::Press) || wp == static_cast<unsigned long>(Mark::FastReader) ||
                        wp == static_cast<unsigned long>(Mark::HotkeyPath);
    if (msg == WM_MOUSEMOVE && marked) marks_[{wp, lp}].push_back(ms);
  }
  offset_ += start;
}

std::vector<double> StandInLog::ClicksAfter(double ms) const {
  std::vector<double> out;
  for (double t : clicks_) {
    if (t > ms) out.push_back(t);
  }
  return out;
}

double StandInLog::PressTime(unsigned long id) const {
  auto it = marks_.find({static_cast<unsigned long>(Mark::Press), id});
  return it == marks_.end() ? -1 : it->second.front();
}

double StandInLog::MarkAfter(Mark kind, unsigned long number, double ms) const {
  auto it = marks_.find({static_cast<unsigned long>(kind), number});
  if (it == marks_.end()) return -1;
  for (double t : it->second) {
    if (t >= ms) return t - ms < 1000 ? t - ms : -1;
  }
  return -1;
}

bool Session::WaitFor(const std::function<bool()>& cond, double timeout_ms) {
  return test::WaitUntil(
      [&] {
        log_.Update();
        return cond();
      },
      static_cast<int>(timeout_ms), 10);
}

unsigned long Session::PressDown(WORD vk) {
  const unsigned long id = ++pressId_;
  PostMessageA(standIn_, WM_MOUSEMOVE, static_cast<WPARAM>(Mark::Press), static_cast<LPARAM>(id));
  test::PressKey(vk, true);
  return id;
}

double Session::PressTime(unsigned long id) {
  if (!WaitFor([&] { return log_.PressTime(id) >= 0; }, 5000)) return -1;
  return log_.PressTime(id);
}

double Session::Press(WORD vk) {
  const unsigned long id = PressDown(vk);
  test::PumpFor(kHoldMs);
  test::PressKey(vk, false);
  return PressTime(id);
}

bool Session::Pause(int& lost, bool keepDown) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const double at = keepDown ? PressTime(PressDown(VK_F10)) : Press(VK_F10);
    if (at < 0) return false;
    test::PumpFor(static_cast<int>(kHotkeyPeriod * 1.5));
    log_.Update();
    // A click already due when the key was pressed may still come just after it.
    if (log_.ClicksAfter(at + 100).empty()) return true;
    if (keepDown) test::PressKey(VK_F10, false);
    ++lost;
  }
  return false;
}

std::vector<double> Intervals(const std::vector<double>& t) {
  std::vector<double> d;
  for (std::size_t i = 1; i < t.size(); ++i) d.push_back(t[i] - t[i - 1]);
  return d;
}

}  // namespace zt::bench
