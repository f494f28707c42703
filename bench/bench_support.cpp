/*
 * Measures processes and sums up series for the benchmarks. Under Wine, figures about another
 * process can come from Linux's /proc, seen as Z:\proc: a process is found by text in one of its
 * files, and its pid then leads to its CPU time or memory. The pid travels as a string, empty when
 * nothing was found.
 */
#include "bench/bench_support.h"

#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>


namespace zt::bench {

double NowMs() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(frequency);
}

// Wine's ntdll exports this function; the one in Windows does not.
bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

RunFolder::RunFolder(const std::vector<std::string>& files) {
  for (const std::string& f : files) CopyFileA((test::BinDir() + "\\" + f).c_str(), (*this / f).c_str(), FALSE);
}

void Process::Close(HWND main) {
  if (!started()) return;
  if (main) PostMessageA(main, WM_CLOSE, 0, 0);
  // The close request is only posted, so the program gets up to five seconds to act on it.
  WaitExit(5000);
  Kill();
}

namespace {

std::vector<std::string> NumberedEntries(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    // The numbered entries are processes in /proc and threads in a task folder; names such as
    // "self" are skipped.
    if (fd.cFileName[0] >= '0' && fd.cFileName[0] <= '9') names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

// Linux process whose file (NULs read as spaces) holds the text, its comm starting with prefix.
std::string FindLinuxProcess(const char* file, const std::string& text, const char* commPrefix) {
  for (const std::string& pid : NumberedEntries("Z:\\proc")) {
    const std::string base = "Z:\\proc\\" + pid + "\\";
    if (commPrefix && test::ReadFileBytes(base + "comm").rfind(commPrefix, 0) != 0) continue;
    std::string content = test::ReadFileBytes(base + file);
    std::replace(content.begin(), content.end(), '\0', ' ');
    if (content.find(text) != std::string::npos) return pid;
  }
  return {};
}

}  // namespace

std::string LinuxPidOf(const std::string& folderName) {
  return UnderWine() ? FindLinuxProcess("cmdline", folderName, nullptr) : std::string();
}

std::string WineServerPid() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (!UnderWine() || !prefix) return {};
  // Other programs of the same prefix can carry the same variable in their environment, so the
  // name has to tell the server from them.
  return FindLinuxProcess("environ", std::string("WINEPREFIX=") + prefix, "wineserver");
}

unsigned long long LinuxCpuNs(const std::string& pid) {
  unsigned long long total = 0;
  const std::string tasks = "Z:\\proc\\" + pid + "\\task";
  for (const std::string& tid : NumberedEntries(tasks)) {
    // The first number in schedstat is the time on a CPU in ns; parsing stops at the space after
    // it.
    total += std::strtoull(test::ReadFileBytes(tasks + "\\" + tid + "\\schedstat").c_str(), nullptr, 10);
  }
  return total;
}

unsigned long long LinuxStatusBytes(const std::string& pid, const char* key) {
  const std::string status = test::ReadFileBytes("Z:\\proc\\" + pid + "\\status");
  // The newline and the colon make the key match a whole field name at the start of a line.
  const std::string needle = std::string("\n") + key + ":";
  const std::size_t at = status.find(needle);
  if (at == std::string::npos) return 0;
  // The file counts in kB: "VmHWM: 2048 kB" gives 2097152.
  return std::strtoull(status.c_str() + at + needle.size(), nullptr, 10) * 1024;
}

PeakMemory PeakWorkingSet(HANDLE process, const std::string& linuxPid) {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  // A peak of zero counts as no answer, so that Linux is asked instead.
  if (GetProcessMemoryInfo(process, &m, sizeof m) && m.PeakWorkingSetSize > 0) {
    return {m.PeakWorkingSetSize, "GetProcessMemoryInfo"};
  }
  if (!linuxPid.empty()) return {LinuxStatusBytes(linuxPid, "VmHWM"), "Linux VmHWM"};
  return {};
}

Summary Summarize(std::vector<double> values) {
  Summary s;
  s.n = values.size();
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  auto rank = [&](double q) {
    // With 10 values, 0.05 gives ceil(0.5) = 1, the smallest, and 0.99 gives ceil(9.9) = 10, the
    // largest. The clamp keeps the rank within the series.
    std::size_t k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(k, 1, values.size()) - 1];
  };
  double sum = 0;
  for (double v : values) sum += v;
  s.mean = sum / static_cast<double>(values.size());
  s.median = values.size() % 2 ? values[values.size() / 2]
                               : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
  s.min = values.front();
  s.p5 = rank(0.05);
  s.p99 = rank(0.99);
  s.max = values.back();
  return s;
}

}  // namespace zt::bench
