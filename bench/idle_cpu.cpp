/*
 * Times a program left to itself by reading running CPU totals on both sides of a sleep and
 * keeping the difference. A failure before the first reading returns figures with ran still false,
 * so callers check it before passing them to Add.
 */
#include "bench/idle_cpu.h"

#include <windows.h>

namespace zt::bench {
namespace {

unsigned long long WindowsCpuNs(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  auto v = [](const FILETIME& f) { return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  // FILETIME counts units of 100 ns, so 156250 units become 15625000 ns.
  return (v(kernel) + v(user)) * 100;
}

}  // namespace

// Sums times and lengths instead of averaging shares, so a longer interval weighs more.
void IdleFigures::Add(const IdleFigures& more) {
  ran = more.ran;
  programNs += more.programNs;
  serverNs += more.serverNs;
  wallNs += more.wallNs;
  if (more.peak.bytes > peak.bytes) peak = more.peak;
}

IdleFigures MeasureIdle(const std::string& file, const char* caption, int seconds) {
  IdleFigures idle;
  RunFolder folder({file});
  Process p(folder / file, "", folder.path());
  HWND w = p.started() ? WaitForTopWindow(p.pid(), nullptr, caption, 30000, 20) : nullptr;
  if (!w) return idle;
  Sleep(2000);  // start-up is not idling
  const bool wine = UnderWine();
  const std::string linuxPid = LinuxPidOf(folder.name());
  const std::string serverPid = WineServerPid();
  // Without a Linux pid the program's time can't be read under Wine; a missing server pid merely
  // leaves serverNs at 0.
  if (wine && linuxPid.empty()) return idle;
  auto programNs = [&] { return wine ? LinuxCpuNs(linuxPid) : WindowsCpuNs(p.handle()); };
  auto serverNs = [&] { return serverPid.empty() ? 0ull : LinuxCpuNs(serverPid); };

  const unsigned long long p0 = programNs(), s0 = serverNs();
  const double w0 = NowMs();
  Sleep(static_cast<DWORD>(seconds) * 1000);
  const unsigned long long p1 = programNs(), s1 = serverNs();
  idle.wallNs = (NowMs() - w0) * 1e6;
  idle.ran = true;
  idle.programNs = static_cast<double>(p1 - p0);
  idle.serverNs = static_cast<double>(s1 - s0);
  idle.peak = PeakWorkingSet(p.handle(), linuxPid);
  p.Close(w);
  return idle;
}

}  // namespace zt::bench
