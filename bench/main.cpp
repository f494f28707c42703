// The program's figures side by side in one run, under Wine or on Windows: idle CPU, click
// timing, hotkey response, start-up, peak working set and sizes, each against its reference
// and target. Exit code 0 when every target is met, 2 when one is missed, 1 when a
// measurement could not be made.
//
// Idle CPU and the hotkey response are judged by what the program adds to a floor measured
// beside it, not by absolute figures: the mandated 10 ms windowless polling timer costs a few
// per cent of a core under Wine on its own, and Wine answers a key that was up from a cache of
// the asking thread for up to 50 ms. The F9 floor is the hotkey path the program must take
// (the scan, an action thread, the hand-over, the timer) in a process of its own with nothing
// else. The absolute figures are printed all the same.
//
// Usage: zt_bench.exe [idle seconds per program, default 40] [clicks, default 60]
//                     [F9 presses of each kind, default 40] [start-up runs, default 10]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "bench/click_timing.h"
#include "bench/hotkey_response.h"
#include "bench/idle_cpu.h"
#include "bench/start_up.h"

namespace zt::bench {
namespace {

// Copies of the program, and processes of the hotkey path alone, for the F9 response: each
// adds a sample per press.
constexpr int kCopies = 8, kReaders = 8;

int missed = 0;

const char* Verdict(bool ok) {
  if (!ok) ++missed;
  return ok ? "met" : "MISSED";
}

void Row(const char* figure, const std::string& measured, const std::string& reference, const std::string& ratio,
         const char* target, const char* verdict) {
  std::printf("  %-34s %14s %14s %12s  %-11s %s\n", figure, measured.c_str(), reference.c_str(), ratio.c_str(),
              target, verdict);
}

std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string LoadAverage() {
  std::string s = test::ReadFileBytes("Z:\\proc\\loadavg");
  const std::size_t third = s.find(' ', s.find(' ', s.find(' ') + 1) + 1);
  return third == std::string::npos ? "?" : s.substr(0, third);
}

unsigned long long FileBytes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d)) return 0;
  return (static_cast<unsigned long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

// The skin library and the skins as the exe carries them (resources 100 and 101 to 133).
struct Carried {
  unsigned long long library = 0, skins = 0;
  int skinCount = 0;
};
Carried CarriedData(const std::string& exe) {
  Carried c;
  HMODULE m = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!m) return c;
  auto size = [&](int id) {
    HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));  // RT_RCDATA
    return r ? SizeofResource(m, r) : 0;
  };
  c.library = size(100);
  for (int id = 101; id <= 133; ++id) {
    if (DWORD n = size(id)) {
      c.skins += n;
      ++c.skinCount;
    }
  }
  FreeLibrary(m);
  return c;
}

int Arg(int argc, char** argv, int i, int fallback) {
  return argc > i ? std::max(1, std::atoi(argv[i])) : fallback;
}

}  // namespace

int Main(int argc, char** argv) {
  const int idleSeconds = Arg(argc, argv, 1, 40), clicks = Arg(argc, argv, 2, 60), trials = Arg(argc, argv, 3, 40),
            runs = Arg(argc, argv, 4, 10);
  auto wineVersion = reinterpret_cast<const char* (*)()>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  std::printf("Zelvotap benchmark: %s, %lu CPUs, load average %s at start\n",
              wineVersion ? (std::string("Wine ") + wineVersion()).c_str() : "Windows",
              static_cast<unsigned long>(si.dwNumberOfProcessors), LoadAverage().c_str());
  std::fflush(stdout);

  // Idle CPU, each program alone.
  struct Subject {
    const char* file;
    const char* caption;
    const char* label;
    IdleFigures idle;  // all rounds together
  } subjects[] = {
      {"Zelvotap.exe", kMainCaption, "Zelvotap (reads the keys its hotkeys use)", {}},
      {"ZelvotapBenchNoScan.exe", kMainCaption, "same program, the timer ticks, reads no key", {}},
      {"ZelvotapBenchFullScan.exe", kMainCaption, "same program, every scan reads all 255 keys", {}},
      {"BareWindow.exe", kBareCaption, "bare window with a message loop", {}},
  };
  // In rounds of a few seconds, each program in turn, so that the figures compared with each
  // other come from the same minutes of the machine's life.
  const int rounds = std::max(1, idleSeconds / 4), slice = std::max(1, idleSeconds / rounds);
  std::printf("\nIdle CPU over %d x %d s each, %% of one core:   program    server      both\n", rounds, slice);
  std::fflush(stdout);
  for (int round = 0; round < rounds; ++round) {
    for (Subject& s : subjects) {
      const IdleFigures stretch = MeasureIdle(s.file, s.caption, slice);
      if (!stretch.ran) {
        std::printf("  %s could not be measured\n", s.file);
        return 1;
      }
      s.idle.Add(stretch);
    }
  }
  for (const Subject& s : subjects) {
    std::printf("  %-44s %7.3f %9.3f %9.3f\n", s.label, 100 * s.idle.program(), 100 * s.idle.server(),
                100 * s.idle.both());
  }
  const IdleFigures &program = subjects[0].idle, &timerOnly = subjects[1].idle, &full = subjects[2].idle,
                    &bare = subjects[3].idle;

  std::printf("\nClick timing against the stand-in's log...\n");
  std::fflush(stdout);
  const ClickFigures c = MeasureClicks(clicks);
  if (!c.error.empty()) {
    std::printf("  %s\n", c.error.c_str());
    return 1;
  }
  std::printf("  %zu + %zu click intervals, %d F9 presses made again\n", c.intervals456.size(),
              c.intervals453.size(), c.lostPresses);

  std::printf("\nF9 response, %d presses alone and %d with F10 held, to %d copies of the program beside %d "
              "of the hotkey path alone...\n", trials, trials, kCopies, kReaders);
  std::fflush(stdout);
  const HotkeyFigures hr = MeasureHotkeyResponse(trials, kCopies, kReaders);
  if (!hr.error.empty()) {
    std::printf("  %s\n", hr.error.c_str());
    return 1;
  }
  std::printf("  %zu + %zu responses, %d presses not acted on by a copy\n", hr.alone.response.size(),
              hr.held.response.size(), hr.lostPresses);

  std::printf("\nStart-up, %d runs of each kind...\n", runs);
  std::fflush(stdout);
  const StartupFigures st = MeasureStartup(runs);
  if (!st.error.empty()) {
    std::printf("  %s\n", st.error.c_str());
    return 1;
  }

  const std::string bin = test::BinDir();
  const unsigned long long exeBytes = FileBytes(bin + "\\Zelvotap.exe"), dllBytes = FileBytes(bin + "\\SkinH_EL.dll");
  const Carried carried = CarriedData(bin + "\\Zelvotap.exe");

  std::printf("\nFigures (load average %s at the end)\n", LoadAverage().c_str());
  std::printf("  %-34s %14s %14s %12s  %-11s %s\n", "", "measured", "reference", "ratio", "target", "");
  auto pct = [](double v) { return Fmt("%.3f %%", 100 * v); };
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  // What the program adds to the polling timer's own cost, against the timer-alone variant.
  auto share = [](double v) { return v > 0 ? Fmt("1/%.0f", 1 / v) : Fmt("%.3f", v); };
  const double ofTimer = ratio(program.both(), timerOnly.both());
  Row("idle CPU vs the timer alone", pct(program.both()), pct(timerOnly.both()), Fmt("%.3fx", ofTimer), "<= 1.15x",
      Verdict(timerOnly.both() > 0 && ofTimer <= 1.15));
  const double ownReads = program.both() - timerOnly.both(), fullReads = full.both() - timerOnly.both();
  const double ofFullReads = ratio(ownReads, fullReads);
  Row("  key reads on top of the timer", pct(ownReads), pct(fullReads), share(ofFullReads), "<= 1/20",
      Verdict(fullReads > 0 && ofFullReads <= 1.0 / 20));
  const double ofFull = ratio(program.both(), full.both());
  Row("  idle CPU vs full 255-key scan", pct(program.both()), pct(full.both()),
      Fmt("1/%.1f", ofFull > 0 ? 1 / ofFull : 0), "", "");
  Row("  idle CPU vs bare window", pct(program.both()), pct(bare.both()),
      Fmt("%.1fx", ratio(program.both(), bare.both())), "", "");
  Row("  timer alone vs bare window", pct(timerOnly.both()), pct(bare.both()),
      Fmt("%.1fx", ratio(timerOnly.both(), bare.both())), "", "");

  auto clickRows = [&](const char* name, const std::vector<double>& intervals, double period) {
    std::vector<double> dev;
    for (double d : intervals) dev.push_back(d > period ? d - period : period - d);
    const Summary p = Summarize(intervals), s = Summarize(dev);
    std::string title = std::string(name) + " (" + std::to_string(p.n) + ")";
    Row(title.c_str(), Fmt("%.2f ms", p.mean), Fmt("%.0f ms", period), "", "mean", "");
    Row("  median |deviation|", Fmt("%.2f ms", s.median), "", "", "<= 2 ms", Verdict(s.median <= 2));
    Row("  99th percentile |deviation|", Fmt("%.2f ms", s.p99), "", "", "<= 10 ms", Verdict(s.p99 <= 10));
    Row("  worst |deviation|", Fmt("%.2f ms", s.max), "", "", "", "");
  };
  clickRows("click period after the button", c.intervals456, 456);
  clickRows("click period after F9", c.intervals453, 453);

  // Per kind of press: the program's response, the hotkey path alone, the 1 ms reader.
  auto hotkeyRows = [&](const char* kind, const PressSeries& p, bool judged) {
    const Summary hk = Summarize(p.response), path = Summarize(p.floor), fast = Summarize(p.fastSeen),
                  lessFast = Summarize(p.lessFast);
    std::string title = std::string("F9 ") + kind + ", to timer restart (" + std::to_string(hk.n) + ")";
    Row(title.c_str(), Fmt("%.2f ms", hk.median), Fmt("p5 %.2f ms", hk.p5), Fmt("p99 %.1f", hk.p99), "median", "");
    title = "  the hotkey path alone (" + std::to_string(path.n) + ")";
    Row(title.c_str(), Fmt("%.2f ms", path.median), Fmt("p5 %.2f ms", path.p5), Fmt("p99 %.1f", path.p99), "median",
        "");
    title = "  F9 seen by a 1 ms reader (" + std::to_string(fast.n) + ")";
    Row(title.c_str(), Fmt("%.2f ms", fast.median), Fmt("p5 %.2f ms", fast.p5), Fmt("p99 %.1f", fast.p99), "median",
        "");
    Row("  response less the 1 ms reader's", Fmt("%.2f ms", lessFast.median), Fmt("p99 %.1f ms", lessFast.p99), "",
        "median", "");
    const double own = hk.median - path.median;
    Row("  response less the path alone", Fmt("%.2f ms", own), Fmt("means %.2f ms", hk.mean - path.mean), "",
        judged ? "<= 2 ms" : "median", judged ? Verdict(hk.n > 0 && path.n > 0 && own <= 2) : "");
  };
  // Alone, each reader sees the press at its own next refresh of Wine's key cache, a chance of
  // 0 to 60 ms that swamps a few ms of difference; these figures are a user's.
  hotkeyRows("alone", hr.alone, false);
  // With F10 held every reader sees F9 at its next look, so what the program adds to the
  // hotkey path it must take (10 ms scan, action thread, hand-over, timer) is measured closely.
  hotkeyRows("with F10 held", hr.held, true);

  const Summary first = Summarize(st.first), later = Summarize(st.later), plain = Summarize(st.bare);
  Row("start-up, first run (median)", Fmt("%.1f ms", first.median), Fmt("%.1f ms", plain.median),
      Fmt("%.2fx", first.median / plain.median), "<= 2x", Verdict(first.median <= 2 * plain.median));
  Row("start-up, later runs (median)", Fmt("%.1f ms", later.median), Fmt("%.1f ms", plain.median),
      Fmt("%.2fx", later.median / plain.median), "<= 1.5x", Verdict(later.median <= 1.5 * plain.median));
  Row("  worst first run", Fmt("%.1f ms", first.max), Fmt("%.1f ms", plain.max), "", "", "");
  Row("  worst later run", Fmt("%.1f ms", later.max), Fmt("%.1f ms", plain.max), "", "", "");

  // Medians, ms after the process was created; each step's share is the difference to the one before.
  std::printf("  start-up steps, median ms after creation:   first run     later runs\n");
  for (std::size_t i = 0; i < st.stepNames.size() && i < st.stepsFirst.size() && i < st.stepsLater.size(); ++i) {
    std::printf("    %-40s %10.1f %14.1f\n", st.stepNames[i].c_str(), Summarize(st.stepsFirst[i]).median,
                Summarize(st.stepsLater[i]).median);
  }

  auto mib = [](unsigned long long b) { return Fmt("%.2f MiB", static_cast<double>(b) / (1024.0 * 1024.0)); };
  const unsigned long long peakBusy = std::max(c.programPeak.bytes, program.peak.bytes);
  const double memRatio = bare.peak.bytes ? static_cast<double>(peakBusy) / static_cast<double>(bare.peak.bytes) : 0;
  Row("peak working set, after clicking", mib(peakBusy), mib(bare.peak.bytes), Fmt("%.2fx", memRatio), "<= 1.5x",
      Verdict(memRatio > 0 && memRatio <= 1.5));
  Row("  idle only", mib(program.peak.bytes), mib(bare.peak.bytes),
      Fmt("%.2fx", bare.peak.bytes ? static_cast<double>(program.peak.bytes) / static_cast<double>(bare.peak.bytes) : 0),
      "", "");
  std::printf("  (peak working set from %s)\n", program.peak.source);

  auto kib = [](unsigned long long b) { return Fmt("%.1f KiB", static_cast<double>(b) / 1024.0); };
  Row("size of Zelvotap.exe", kib(exeBytes), "", "", "<= 512 KiB",
      Verdict(exeBytes > 0 && exeBytes <= 512 * 1024 && carried.library == dllBytes && carried.skinCount == 33));
  Row("  skin library inside it", kib(carried.library), kib(dllBytes), "", "SkinH_EL.dll",
      carried.library == dllBytes ? "same size" : "DIFFERS");
  Row("  skins inside it", kib(carried.skins), Fmt("%.0f skins", carried.skinCount), "", "", "");
  std::printf("\n%s\n", missed ? "Some targets were missed." : "Every target was met.");
  return missed ? 2 : 0;
}

}  // namespace zt::bench

int main(int argc, char** argv) { return zt::bench::Main(argc, argv); }
