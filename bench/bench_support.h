// What every benchmark shares beside the tests' support (tests/support/desktop.h): programs
// started from folders of their own, figures about another process (under Wine read from Linux's /proc through drive Z:),
// and the statistics of a series.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/desktop.h"

namespace zt::bench {

using test::ChildOf;
using test::kMainCaption;
using test::WaitForTopWindow;
inline constexpr char kBareCaption[] = "Bare window";

double NowMs();  // performance counter, ms
bool UnderWine();

// A fresh folder under %TEMP% holding copies of the named programs of the benchmark's folder;
// removed at the end.
class RunFolder : public test::TempDir {
 public:
  explicit RunFolder(const std::vector<std::string>& files);
  // The folder's own name: it appears in the Linux command line of a program started there.
  std::string name() const { return path().substr(path().find_last_of('\\') + 1); }
};

// A started program that is asked to close before it is killed.
class Process : public test::ChildProcess {
 public:
  using ChildProcess::ChildProcess;
  // Asks its windows to close; kills it when it has not ended in time.
  void Close(HWND main);
};

// Linux process of a program started from the folder with this name; empty when not found.
std::string LinuxPidOf(const std::string& folderName);
// The Wine server of our prefix; empty when not under Wine.
std::string WineServerPid();
// Time on a CPU of every thread of a Linux process, ns.
unsigned long long LinuxCpuNs(const std::string& pid);
// A "Vm…:" line of /proc/<pid>/status, in bytes; 0 when missing.
unsigned long long LinuxStatusBytes(const std::string& pid, const char* key);

// Peak working set of another process: GetProcessMemoryInfo where the system answers it,
// else the Linux high-water mark of resident memory.
struct PeakMemory {
  unsigned long long bytes = 0;
  const char* source = "";
};
PeakMemory PeakWorkingSet(HANDLE process, const std::string& linuxPid);

struct Summary {
  std::size_t n = 0;
  double mean = 0, min = 0, p5 = 0, median = 0, p99 = 0, max = 0;
};
// Nearest-rank percentiles of the values.
Summary Summarize(std::vector<double> values);

}  // namespace zt::bench
