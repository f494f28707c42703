#include "bench/start_up.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"

namespace zt::bench {
namespace {

// ms from CreateProcess to the window shown; negative when it did not show.
double TimeStart(const RunFolder& folder, const char* file, const char* caption) {
  const double t0 = NowMs();
  Process p(folder / file, "", folder.path());
  HWND w = p.started() ? WaitForTopWindow(p.pid(), nullptr, caption, 30000, 1) : nullptr;
  const double ms = NowMs() - t0;
  p.Close(w);
  return w ? ms : -1;
}

double Ms100ns(ULONGLONG later, ULONGLONG earlier) { return static_cast<double>(later - earlier) / 10000.0; }
ULONGLONG AsNumber(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// ms from the process's creation to the benchmark seeing its window shown; negative when it
// did not show. Creation and sight on the system's precise clock, which the steps use too.
double TimeShown(const RunFolder& folder, const char* file, const char* caption) {
  Process p(folder / file, "", folder.path());
  HWND w = p.started() ? WaitForTopWindow(p.pid(), nullptr, caption, 30000, 1) : nullptr;
  FILETIME seen, created, exited, kernel, user;
  GetSystemTimePreciseAsFileTime(&seen);
  const bool known = GetProcessTimes(p.handle(), &created, &exited, &kernel, &user);
  if (w) {
    // The steps file is written once the first paint is done.
    test::WaitUntil([&] { return GetFileAttributesA((folder / "start_steps.txt").c_str()) != INVALID_FILE_ATTRIBUTES ||
                                 std::string(file) != "ZelvotapBenchSteps.exe"; }, 10000);
  }
  p.Close(w);
  return w && known ? Ms100ns(AsNumber(seen), AsNumber(created)) : -1;
}

// Appends one run's steps; false when the file is missing or short.
bool ReadSteps(const RunFolder& folder, StartupSteps& s, std::vector<std::vector<double>>& into) {
  const std::string path = folder / "start_steps.txt";
  const std::string text = test::ReadFileBytes(path);
  DeleteFileA(path.c_str());
  std::vector<std::string> names;
  std::vector<double> at;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    const std::size_t space = line.find(' ');
    if (space != std::string::npos) {
      names.push_back(line.substr(0, space));
      at.push_back(std::atof(line.c_str() + space + 1) / 1000.0);
    }
    from = end + 1;
  }
  if (names.empty()) return false;
  if (s.names.empty()) s.names = names;
  if (names != s.names) return false;
  into.resize(names.size());
  for (std::size_t i = 0; i < at.size(); ++i) into[i].push_back(at[i]);
  return true;
}

}  // namespace

StartupSteps MeasureStartupSteps(int runs) {
  StartupSteps s;
  const char* steps = "ZelvotapBenchSteps.exe";
  RunFolder later({steps}), bare({"BareWindow.exe"});
  {
    RunFolder warm({steps});
    if (TimeShown(warm, steps, kMainCaption) < 0 || TimeShown(later, steps, kMainCaption) < 0 ||
        TimeShown(bare, "BareWindow.exe", kBareCaption) < 0) {
      s.error = "a window did not show";
      return s;
    }
    DeleteFileA((later / "start_steps.txt").c_str());
  }
  for (int i = 0; i < runs; ++i) {
    RunFolder fresh({steps});
    const double first = TimeShown(fresh, steps, kMainCaption);
    const bool firstRead = ReadSteps(fresh, s, s.first);
    const double again = TimeShown(later, steps, kMainCaption);
    const bool againRead = ReadSteps(later, s, s.later);
    const double plain = TimeShown(bare, "BareWindow.exe", kBareCaption);
    if (first < 0 || again < 0 || plain < 0 || !firstRead || !againRead) {
      s.error = "a window did not show, or its steps were not noted";
      return s;
    }
    s.shownFirst.push_back(first);
    s.shownLater.push_back(again);
    s.shownBare.push_back(plain);
  }
  return s;
}

StartupFigures MeasureStartup(int runs) {
  StartupFigures f;
  RunFolder later({"Zelvotap.exe"}), bare({"BareWindow.exe"});
  // Untimed: the library is written into `later` here, and every file is in the cache.
  {
    RunFolder warm({"Zelvotap.exe"});
    if (TimeStart(warm, "Zelvotap.exe", kMainCaption) < 0 || TimeStart(later, "Zelvotap.exe", kMainCaption) < 0 ||
        TimeStart(bare, "BareWindow.exe", kBareCaption) < 0) {
      f.error = "a window did not show";
      return f;
    }
  }
  for (int i = 0; i < runs; ++i) {
    const double first = [] {
      RunFolder fresh({"Zelvotap.exe"});
      return TimeStart(fresh, "Zelvotap.exe", kMainCaption);
    }();
    const double again = TimeStart(later, "Zelvotap.exe", kMainCaption);
    const double plain = TimeStart(bare, "BareWindow.exe", kBareCaption);
    if (first < 0 || again < 0 || plain < 0) {
      f.error = "a window did not show";
      return f;
    }
    f.first.push_back(first);
    f.later.push_back(again);
    f.bare.push_back(plain);
  }
  return f;
}

}  // namespace zt::bench
