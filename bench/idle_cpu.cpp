// Idle CPU of the program with its hotkeys polled, measured against the same program scanning
// all 255 keys and against a bare window with a message loop. Each runs alone from a folder of
// its own; after it has settled, its CPU time over a fixed interval is taken.
//
// On Windows the times come from GetProcessTimes. Under Wine that call knows only the calling
// process, so the times come from Linux's /proc (reached through drive Z:) instead, and the
// time the Wine server spent in the same interval is shown beside them: that is where most of
// the cost of a key-state query lands.
//
// Usage: idle_cpu.exe [seconds per program, default 20]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Subject {
  const char* file;
  const char* caption;  // its window, shown once start-up is over
  const char* label;
};

const Subject kSubjects[] = {
    {"Zelvotap.exe", "Zelvotap   By：Tolvey", "Zelvotap (reads the keys its hotkeys use)"},
    {"ZelvotapFullScan.exe", "Zelvotap   By：Tolvey", "same program, every scan reads all 255 keys"},
    {"BareWindow.exe", "Bare window", "bare window with a message loop"},
    {"ZelvotapNoScan.exe", "Zelvotap   By：Tolvey", "same program, the timer ticks but reads no key"},
};

std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

std::string OwnFolder() {
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  return Folder(std::string(buf, n));
}

// A fresh folder under %TEMP%; the program may write beside itself there.
std::string MakeRunFolder(const char* file) {
  char base[MAX_PATH];
  GetTempPathA(sizeof base, base);
  for (int i = 0;; ++i) {
    std::string dir = std::string(base) + "zt-bench-" + std::to_string(GetCurrentProcessId()) + "-" +
                      std::to_string(i);
    if (CreateDirectoryA(dir.c_str(), nullptr)) {
      CopyFileA((OwnFolder() + "\\" + file).c_str(), (dir + "\\" + file).c_str(), FALSE);
      return dir;
    }
  }
}

void RemoveRunFolder(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string full = dir + "\\" + fd.cFileName;
      SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(full.c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

struct WindowSearch {
  DWORD pid;
  const char* caption;
  bool found;
};

BOOL CALLBACK MatchWindow(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<WindowSearch*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  char text[256];
  GetWindowTextA(w, text, sizeof text);
  if (pid == s->pid && IsWindowVisible(w) && std::string(text) == s->caption) {
    s->found = true;
    return FALSE;
  }
  return TRUE;
}

bool WaitForWindow(DWORD pid, const char* caption, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeout_ms) {
    WindowSearch s{pid, caption, false};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&s));
    if (s.found) return true;
    Sleep(50);
  }
  return false;
}

ULONGLONG WindowsCpuNs(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  auto v = [](const FILETIME& f) { return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return (v(kernel) + v(user)) * 100;
}

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

std::string ReadWhole(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string out;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  CloseHandle(h);
  return out;
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (fd.cFileName[0] >= '0' && fd.cFileName[0] <= '9') names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

// Linux process whose command line (NULs taken as spaces) or environment holds the text.
std::string FindLinuxProcess(const char* file, const std::string& text, const char* commPrefix = nullptr) {
  for (const std::string& pid : ListDir("Z:\\proc")) {
    const std::string base = "Z:\\proc\\" + pid + "\\";
    if (commPrefix && ReadWhole(base + "comm").rfind(commPrefix, 0) != 0) continue;
    std::string content = ReadWhole(base + file);
    for (char& c : content) {
      if (c == '\0') c = ' ';
    }
    if (content.find(text) != std::string::npos) return pid;
  }
  return {};
}

// Time on a CPU of every thread of a Linux process, in ns (the first field of schedstat).
ULONGLONG LinuxCpuNs(const std::string& pid) {
  ULONGLONG total = 0;
  const std::string tasks = "Z:\\proc\\" + pid + "\\task";
  for (const std::string& tid : ListDir(tasks)) {
    total += std::strtoull(ReadWhole(tasks + "\\" + tid + "\\schedstat").c_str(), nullptr, 10);
  }
  return total;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

struct Idle {
  bool ran = false;
  double program = 0;  // share of one core
  double server = -1;  // the Wine server's share in the same interval; -1: not under Wine
};

// What the idle program cost over the interval.
Idle MeasureIdle(const Subject& s, int seconds) {
  Idle idle;
  const std::string dir = MakeRunFolder(s.file);
  std::string command = "\"" + dir + "\\" + s.file + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi)) {
    RemoveRunFolder(dir);
    return idle;
  }
  CloseHandle(pi.hThread);
  if (WaitForWindow(pi.dwProcessId, s.caption, 30000)) {
    Sleep(2000);  // start-up is not idling
    const bool wine = UnderWine();
    const std::string linuxPid = wine ? FindLinuxProcess("cmdline", dir.substr(dir.find_last_of('\\') + 1)) : "";
    const char* prefix = std::getenv("WINEPREFIX");
    const std::string serverPid =
        wine && prefix ? FindLinuxProcess("environ", std::string("WINEPREFIX=") + prefix, "wineserver") : "";
    auto programNs = [&] { return wine ? LinuxCpuNs(linuxPid) : WindowsCpuNs(pi.hProcess); };
    auto serverNs = [&] { return serverPid.empty() ? 0 : LinuxCpuNs(serverPid); };

    LARGE_INTEGER w0, w1;
    const ULONGLONG p0 = programNs(), s0 = serverNs();
    QueryPerformanceCounter(&w0);
    Sleep(static_cast<DWORD>(seconds) * 1000);
    const ULONGLONG p1 = programNs(), s1 = serverNs();
    QueryPerformanceCounter(&w1);
    const double wall = Seconds(w0, w1);
    idle.ran = !wine || !linuxPid.empty();
    idle.program = static_cast<double>(p1 - p0) / 1e9 / wall;
    if (!serverPid.empty()) idle.server = static_cast<double>(s1 - s0) / 1e9 / wall;
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hProcess);
  RemoveRunFolder(dir);
  return idle;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::printf("Idle CPU over %d s per program, as a share of one core (%%):\n", seconds);
  std::printf("  %-46s %9s %9s %9s\n", "", "program", "server", "both");
  Idle idle[std::size(kSubjects)];
  for (std::size_t i = 0; i < std::size(kSubjects); ++i) {
    idle[i] = MeasureIdle(kSubjects[i], seconds);
    if (!idle[i].ran) {
      std::printf("  %-46s could not be measured\n", kSubjects[i].label);
      return 1;
    }
    const double server = idle[i].server < 0 ? 0 : idle[i].server;
    std::printf("  %-46s %9.3f %9.3f %9.3f\n", kSubjects[i].label, 100 * idle[i].program, 100 * server,
                100 * (idle[i].program + server));
    std::fflush(stdout);
  }
  auto both = [](const Idle& i) { return i.program + (i.server < 0 ? 0 : i.server); };
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  const double ofFull = ratio(both(idle[0]), both(idle[1])), ofBare = ratio(both(idle[0]), both(idle[2]));
  const bool fullOk = ofFull <= 1.0 / 20, bareOk = ofBare <= 2.0;
  std::printf("program / full scan:   %.4f (1/%.1f)  target at most 1/20: %s\n", ofFull,
              ofFull > 0 ? 1 / ofFull : 0.0, fullOk ? "met" : "MISSED");
  std::printf("program / bare window: %.2fx           target at most 2x:   %s\n", ofBare, bareOk ? "met" : "MISSED");
  std::printf("(the program's own threads alone: 1/%.1f of the full scan, %.2fx the bare window)\n",
              idle[0].program > 0 ? idle[1].program / idle[0].program : 0.0, ratio(idle[0].program, idle[2].program));
  // What the key reads cost on top of the ticking timer; small differences are noise.
  const double floor = both(idle[3]);
  std::printf("key reads on top of the timer alone: program %.3f %%, full scan %.3f %%\n",
              100 * (both(idle[0]) - floor), 100 * (both(idle[1]) - floor));
  return fullOk && bareOk ? 0 : 2;
}
