// What every benchmark shares: programs started from folders of their own, windows waited
// for, figures about another process (under Wine read from Linux's /proc through drive Z:),
// and the statistics of a series.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zt::bench {

inline constexpr char kMainCaption[] = "Zelvotap   By：Tolvey";
inline constexpr char kBareCaption[] = "Bare window";

// The benchmark's folder, where every program it measures is built (the runtime's folder
// helper, in the code page of the ANSI calls the benchmark makes).
std::string BinFolder();
double NowMs();  // performance counter, ms
bool UnderWine();

// A fresh folder under %TEMP% holding copies of the named programs; removed at the end.
class RunFolder {
 public:
  explicit RunFolder(const std::vector<std::string>& files);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
  // The folder's own name: it appears in the Linux command line of a program started there.
  std::string name() const { return path_.substr(path_.find_last_of('\\') + 1); }

 private:
  std::string path_;
};

// A started program, killed at the end unless it has ended.
class Process {
 public:
  Process(const std::string& exe, const std::string& args, const std::string& cwd);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  bool started() const { return handle_ != nullptr; }
  DWORD pid() const { return pid_; }
  HANDLE handle() const { return handle_; }
  // Asks its windows to close; kills it when it has not ended in time.
  void Close(HWND main);

 private:
  HANDLE handle_ = nullptr;
  DWORD pid_ = 0;
};

// The visible top-level window of the process with this caption; 0 when none came in time.
// Polls every poll_ms without pumping messages of its own.
HWND WaitForWindow(DWORD pid, const char* caption, int timeout_ms, int poll_ms = 1);

// Linux process of a program started from the folder with this name; empty when not found.
std::string LinuxPidOf(const std::string& folderName);
// The Wine server of our prefix; empty when not under Wine.
std::string WineServerPid();
// Time on a CPU of every thread of a Linux process, ns.
unsigned long long LinuxCpuNs(const std::string& pid);
// A "Vm…:" line of /proc/<pid>/status, in bytes; 0 when missing.
unsigned long long LinuxStatusBytes(const std::string& pid, const char* key);
std::string ReadWhole(const std::string& path);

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
