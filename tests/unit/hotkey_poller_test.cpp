#include "hotkey/hotkey_poller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>  // std::lock_guard
#include <string>
#include <utility>
#include <vector>

#include "hotkey/hotkey_registry.h"
#include "hotkey/hotkey_table.h"
#include "runtime/api.h"
#include "tests/support/win_test.h"
#include "tests/support/thread.h"
#include "tests/unit/hotkey_keyboard.h"

namespace zt {
namespace {

// Needs an existing table: HotkeyTable() returns null before CreateHotkeyTable and after
// ReleaseHotkeyTable.
std::vector<HotkeyRecord>& Table() { return *HotkeyTable(); }

using test::RecordedThreads;
using test::ScriptedKeyboard;
using test::UseKeyboard;

constexpr int F9 = 120, F10 = 121, A = 65, Shift = 16, Ctrl = 17, Alt = 18, LWin = 91, RWin = 92;
// Identifiers follow table position, 1000001 plus the index, so the first record of a fresh table
// is kF9Id whatever key it watches.
constexpr std::int32_t kF9Id = 1000001, kSecondId = 1000002;

DWORD WINAPI ActionOne(LPVOID) { return 0; }
DWORD WINAPI ActionTwo(LPVOID) { return 0; }

// Returns non-zero, as a successful SetTimer does, but starts nothing, so no scan slips in between
// those a test makes.
UINT_PTR WINAPI NoTimer(HWND, UINT_PTR, UINT, TIMERPROC) { return 1; }

struct Key {
  int key;
  bool down;
};
Key Down(int k) { return {k, true}; }
Key Up(int k) { return {k, false}; }

// What happens to the keyboard before one scan, and what that scan must do.
struct Scan {
  Scan(std::vector<Key> k, std::vector<std::int32_t> f, std::vector<std::int32_t> l = {})
      : keys(std::move(k)), fires(std::move(f)), latches(std::move(l)) {}
  std::vector<Key> keys;
  std::vector<std::int32_t> fires;    // identifiers, in the order their threads start
  std::vector<std::int32_t> latches;  // of every record after the scan; empty: not checked
};

struct Registration {
  Registration(std::int32_t code, std::int32_t m = 0, std::int32_t second = 0)
      : keyCode(code), mask(m), secondKey(second) {}
  std::int32_t keyCode, mask, secondKey;
};

struct PollCase {
  const char* name;
  std::vector<Registration> records;
  std::vector<Scan> scans;
};

class HotkeyPoller : public ::testing::Test {
 protected:
  void SetUp() override { CreateHotkeyTable(); }
  void TearDown() override { ReleaseHotkeyTable(); }

  void Register(const std::vector<Registration>& records) {
    LPTHREAD_START_ROUTINE actions[] = {&ActionOne, &ActionTwo};
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Registration& r = records[i];
      ASSERT_NE(RegisterPolledHotkey(actions[i % 2], r.keyCode, r.mask, r.secondKey), 0);
    }
  }

  // Keyboard state carries over between scans: a key pressed in one stays down until a later one
  // releases it, so an empty key list means that nothing changed. Events of one scan apply in
  // order: Down then Up leaves only the low bit, 0x0001, for the scan to see, while Up then Down
  // leaves 0x8001, just like a fresh press.
  void Run(const std::vector<Scan>& scans) {
    for (std::size_t n = 0; n < scans.size(); ++n) {
      SCOPED_TRACE("scan " + std::to_string(n + 1));
      for (const Key& k : scans[n].keys) {
        if (k.down) {
          keyboard_.Press(k.key);
        } else {
          keyboard_.Release(k.key);
        }
      }
      // Empties the recorded starts but not the handle log, which a test can still read after the
      // whole run.
      threads_.Clear();
      PollHotkeys();
      EXPECT_EQ(threads_.Parameters(), scans[n].fires);
      for (const RecordedThreads::Start& s : threads_.starts()) {
        // The thread's parameter is a record's identifier, and it must come with that same
        // record's callback.
        const auto& rec = *std::find_if(Table().begin(), Table().end(),
                                        [&](const HotkeyRecord& r) { return r.identifier == s.parameter; });
        EXPECT_EQ(s.routine, rec.callback);
      }
      if (!scans[n].latches.empty()) {
        std::vector<std::int32_t> latches;
        for (const HotkeyRecord& r : Table()) latches.push_back(r.firedLatch);
        EXPECT_EQ(latches, scans[n].latches);
      }
    }
  }

  ScopedOverride<decltype(&::SetTimer)> timer_{api::SetTimer, &NoTimer};
  ScriptedKeyboard keyboard_;
  UseKeyboard useKeyboard_{keyboard_};
  RecordedThreads threads_;
};

TEST_F(HotkeyPoller, FiresOncePerPressWithExactlyItsModifiersAndSecondKey) {
  const PollCase cases[] = {
      {"held key fires once",
       {{F9}},
       {{{Down(F9)}, {kF9Id}, {1}}, {{}, {}, {1}}, {{}, {}, {1}}}},
      {"release and press fires again",
       {{F9}},
       {{{Down(F9)}, {kF9Id}}, {{Up(F9)}, {}, {0}}, {{Down(F9)}, {kF9Id}},
        {{Up(F9), Down(F9)}, {}, {1}}}},  // a release that no scan saw does not re-arm
      {"a press that misses its modifiers is used up; releasing Ctrl does not revive it",
       {{F9}},
       {{{Down(Ctrl), Down(F9)}, {}, {1}}, {{Up(Ctrl)}, {}, {1}}, {{Up(F9)}, {}, {0}},
        {{Down(F9)}, {kF9Id}}}},
      {"Alt and Shift block too",
       {{F9}},
       {{{Down(Alt), Down(F9)}, {}},
        {{Up(Alt), Up(F9)}, {}},
        {{Down(Shift), Down(F9)}, {}},
        {{Up(Shift), Up(F9)}, {}},
        {{Down(F9)}, {kF9Id}}}},
      {"the right Windows key does not block", {{F9}}, {{{Down(RWin), Down(F9)}, {kF9Id}}}},
      {"the left Windows key blocks", {{F9}}, {{{Down(LWin), Down(F9)}, {}, {1}}}},
      {"mask 3 needs Alt and Ctrl and nothing else",
       {{F9, 3}},
       {{{Down(Alt), Down(F9)}, {}},
        {{Up(F9)}, {}},
        {{Down(Ctrl), Down(Shift), Down(F9)}, {}},
        {{Up(F9), Up(Shift)}, {}},
        {{Down(F9)}, {kF9Id}},
        {{Up(F9), Down(LWin)}, {}},
        {{Down(F9)}, {}},
        {{Up(F9), Up(LWin), Down(RWin)}, {}},
        {{Down(F9)}, {kF9Id}}}},
      {"a mask outside 0-15 never fires but spends every press",
       {{F9, 16}, {F10, -1}},
       {{{Down(F9), Down(F10)}, {}, {1, 1}},
        {{Up(F9), Up(F10), Down(Shift), Down(Ctrl), Down(Alt), Down(LWin)}, {}, {0, 0}},
        {{Down(F9), Down(F10)}, {}, {1, 1}}}},
      {"second key held first fires", {{F9, 0, A}}, {{{Down(A), Down(F9)}, {kF9Id}}}},
      {"second key pressed late waits for the next press of the main key",
       {{F9, 0, A}},
       {{{Down(F9)}, {}, {1}}, {{Down(A)}, {}, {1}}, {{Up(F9)}, {}, {0}}, {{Down(F9)}, {kF9Id}}}},
      {"the sign of the second key does not matter, its low byte does",
       {{F9, 0, -A}, {F10, 0, A + 512}},
       {{{Down(A), Down(F9), Down(F10)}, {kF9Id, kSecondId}}}},
      {"a second key without a key byte is never held",
       {{F9, 0, 512}},
       {{{Down(F9)}, {}, {1}}}},
      {"a positive code ignores a press that ended between scans",
       {{F9}},
       {{{Down(F9)}, {kF9Id}, {1}}, {{Up(F9), Down(F9), Up(F9)}, {}, {0}}, {{Down(F9)}, {kF9Id}}}},
      {"a negative code fires only for a press that ended between scans",
       {{-F9}},
       {{{Down(F9)}, {}, {0}},
        {{Up(F9)}, {}, {0}},  // the down scan used up the press indication
        {{Down(F9), Up(F9)}, {kF9Id}, {1}},
        {{Down(F9), Up(F9)}, {}, {1}},  // no scan in between saw the key idle
        {{}, {}, {0}},
        {{Down(F9), Up(F9)}, {kF9Id}, {1}}}},
      {"codes above 255 watch their low byte", {{376}, {-377}}, {{{Down(F9), Down(F10), Up(F10)}, {kF9Id, kSecondId}}}},
      {"the lowest and the highest key, 1 and 255, are read", {{255}, {1}}, {{{Down(255), Down(1)}, {kF9Id, kSecondId}}}},
      {"F9 and F10 in one scan fire in table order",
       {{F9}, {F10}},
       {{{Down(F10), Down(F9)}, {kF9Id, kSecondId}, {1, 1}}}},
      {"120 and -120 watch the same key",
       {{F9}, {-F9}},
       {{{Down(F9)}, {kF9Id}, {1, 0}}, {{Up(F9), Down(F9), Up(F9)}, {kSecondId}, {0, 1}}}},
  };
  for (const PollCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseHotkeyTable();
    CreateHotkeyTable();
    keyboard_ = ScriptedKeyboard{};
    Register(c.records);
    Run(c.scans);
  }
}

TEST_F(HotkeyPoller, DisabledRecordIsSkippedAndKeepsItsLatch) {
  Register({{F9}, {F10}});
  HotkeyRecord& f9 = Table()[0];
  // Zero is the disabled state. The latch is preset to the opposite of what the key's state would
  // give an enabled record, so that skipping shows.
  f9.identifier = 0;
  f9.firedLatch = 1;
  Run({{{}, {}, {1, 0}},                             // key up would have cleared it
       {{Down(F9), Down(F10)}, {kSecondId}, {1, 1}}});
  f9.firedLatch = 0;
  Run({{{}, {}, {0, 1}}});                           // key down would have set it
}

TEST_F(HotkeyPoller, EachFiringStartsItsOwnThreadAndClosesTheHandleAtOnce) {
  Register({{F9}, {F10}});
  keyboard_.Press(F9);
  keyboard_.Press(F10);
  PollHotkeys();
  // "close 1" comes before "create 2": a handle is given up before the next record starts its
  // thread, not gathered until the scan ends. Closing it does not end the thread.
  EXPECT_EQ(threads_.log(), (std::vector<std::string>{"create 1", "close 1", "create 2", "close 2"}));
}

TEST_F(HotkeyPoller, AThreadThatCannotStartLosesOnlyThatPress) {
  Register({{F9}});
  threads_.FailStarts(true);
  // The latch is set although no thread started, so the next scan, with F9 still held, does not
  // try again. Only a release, which brings the latch back to 0, lets a new press fire.
  Run({{{Down(F9)}, {}, {1}}});
  EXPECT_EQ(threads_.log(), (std::vector<std::string>{"create failed"}));  // nothing to close
  threads_.FailStarts(false);
  Run({{{}, {}, {1}}, {{Up(F9)}, {}, {0}}, {{Down(F9)}, {kF9Id}, {1}}});
}

// Which keys a scan reads, each once; in which order is the benchmark's concern.
TEST_F(HotkeyPoller, ReadsEachKeyTheTableCanReadOncePerScan) {
  using testing::UnorderedElementsAre;
  using testing::UnorderedElementsAreArray;
  // 300 watches key 44; -376 watches 120 with second key 65; 512 as second key reads nothing.
  Register({{F10}, {-376, 0, A}, {300, 0, 512}, {F9, 2}});
  // Registration queries each key once as it joins what the scans read (F9 only once).
  EXPECT_THAT(keyboard_.queries(), UnorderedElementsAre(F10, F9, A, 44));
  keyboard_.ClearQueries();
  PollHotkeys();
  EXPECT_THAT(keyboard_.queries(), UnorderedElementsAre(Shift, Ctrl, Alt, 44, A, LWin, F9, F10));

  keyboard_.ClearQueries();
  Register({{-200, 0, 1}});
  EXPECT_THAT(keyboard_.queries(), UnorderedElementsAre(200, 1));
  const std::vector<int> grown{1, Shift, Ctrl, Alt, 44, A, LWin, F9, F10, 200};
  for (int scan = 1; scan <= 2; ++scan) {
    SCOPED_TRACE(scan);
    keyboard_.ClearQueries();
    PollHotkeys();
    EXPECT_THAT(keyboard_.queries(), UnorderedElementsAreArray(grown));
  }

  // A new table of the same size reads its own keys, not those of the last one.
  ReleaseHotkeyTable();
  CreateHotkeyTable();
  Register({{66}, {67}, {68}, {69}, {70}});
  keyboard_.ClearQueries();
  PollHotkeys();
  EXPECT_THAT(keyboard_.queries(), UnorderedElementsAre(Shift, Ctrl, Alt, 66, 67, 68, 69, 70, LWin));
}

// A scan that reads every key would have used up the press indication of F9 long ago; a record
// that starts reading it must not fire on that old press.
TEST_F(HotkeyPoller, ANegativeCodeJoiningWhileScansRunIgnoresPressesBeforeIt) {
  Register({{F10}});
  PollHotkeys();
  keyboard_.Tap(F9);
  PollHotkeys();
  // The scan before this did not read F9, so the tap's low bit is still waiting. The query made by
  // registration uses it up; without that, the first scan below would read 0x0001 and fire
  // kSecondId.
  Register({{-F9}});
  Run({{{}, {}, {0, 0}}, {{Down(F9), Up(F9)}, {kSecondId}, {0, 1}}});
}

double MsSince(LONGLONG start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart - start) * 1000.0 / static_cast<double>(frequency.QuadPart);
}
LONGLONG Counter() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}
// Waits out a full poll period from `since`.
void WaitAPeriod(LONGLONG since) {
  while (MsSince(since) < kDefaultPollInterval + 1) Sleep(1);
}
std::size_t Scans(const ScriptedKeyboard& keyboard) {
  return static_cast<std::size_t>(std::count(keyboard.queries().begin(), keyboard.queries().end(), F9));
}

TEST_F(HotkeyPoller, ATickWithoutATableDoesNothing) {
  const LONGLONG started = Counter();
  Register({{F9}});  // NoTimer answers timer 1
  ReleaseHotkeyTable();
  keyboard_.ClearQueries();
  WaitAPeriod(started);
  PollHotkeysTimerProc(nullptr, WM_TIMER, 1, 0);
  EXPECT_TRUE(keyboard_.queries().empty());
  EXPECT_TRUE(threads_.log().empty());
}

// A tick counts only for the timer the poller started, without a window, and once a period
// (less a little slack) has passed since the start or the last tick that counted.
TEST_F(HotkeyPoller, ATickCountsOnlyForItsOwnTimerOnItsOwnTime) {
  const HWND window = GetDesktopWindow();  // its first call can take longer than a period
  const LONGLONG started = Counter();
  Register({{F9}});  // NoTimer answers timer 1
  keyboard_.ClearQueries();
  struct Tick {
    const char* name;
    bool waitAPeriod;
    HWND window;
    UINT_PTR timer;
    std::size_t scans;
  };
  const Tick ticks[] = {
      {"right after the start", false, nullptr, 1, 0},
      {"another timer's id", true, nullptr, 2, 0},
      {"the id the system never gives", true, nullptr, 0, 0},
      {"a window's timer", true, window, 1, 0},
      {"its own, a period on", true, nullptr, 1, 1},
      {"its own again at once", false, nullptr, 1, 0},
      {"its own, a period after the last that counted", true, nullptr, 1, 1},
  };
  LONGLONG last = started;
  for (const Tick& t : ticks) {
    SCOPED_TRACE(t.name);
    if (t.waitAPeriod) WaitAPeriod(last);
    const std::size_t before = Scans(keyboard_);
    PollHotkeysTimerProc(t.window, WM_TIMER, t.timer, 0);
    EXPECT_EQ(Scans(keyboard_) - before, t.scans);
    if (t.scans) last = Counter();
  }
}

// Actions that note the thread they ran on and the parameter they got.
struct ActionRun {
  DWORD thread;
  std::int32_t parameter;
  int action;
};
// Guards g_runs, since actions append from their own threads while the test thread polls it.
zt::test::Lock g_runsMutex;
std::vector<ActionRun> g_runs;

// N gives each hotkey a distinct function and marks its entries in g_runs.
template <int N>
DWORD WINAPI NotingAction(LPVOID parameter) {
  std::lock_guard<zt::test::Lock> lock(g_runsMutex);
  g_runs.push_back({GetCurrentThreadId(),
                    static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(parameter)), N});
  return 0;
}

std::vector<ActionRun> Runs() {
  std::lock_guard<zt::test::Lock> lock(g_runsMutex);
  return g_runs;
}

class HotkeyThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateHotkeyTable();
    std::lock_guard<zt::test::Lock> lock(g_runsMutex);
    g_runs.clear();
  }
  void TearDown() override { ReleaseHotkeyTable(); }

  ScriptedKeyboard keyboard_;
  UseKeyboard useKeyboard_{keyboard_};
};

TEST_F(HotkeyThreads, HotkeysFiringInOneScanRunOnThreadsOfTheirOwn) {
  ScopedOverride<decltype(&::SetTimer)> timer{api::SetTimer, &NoTimer};
  RegisterPolledHotkey(&NotingAction<1>, F9);
  RegisterPolledHotkey(&NotingAction<2>, F10);
  keyboard_.Press(F9);
  keyboard_.Press(F10);
  PollHotkeys();

  ASSERT_TRUE(test::WaitUntil([] { return Runs().size() == 2; }));
  std::vector<ActionRun> runs = Runs();
  // The threads may append in either order; sorting by action puts F9's run first.
  std::sort(runs.begin(), runs.end(), [](const ActionRun& a, const ActionRun& b) { return a.action < b.action; });
  EXPECT_EQ(runs[0].parameter, kF9Id);
  EXPECT_EQ(runs[1].parameter, kSecondId);
  EXPECT_NE(runs[0].thread, runs[1].thread);
  EXPECT_NE(runs[0].thread, GetCurrentThreadId());
  EXPECT_NE(runs[1].thread, GetCurrentThreadId());
}

std::vector<UINT_PTR> g_startedTimers;
UINT_PTR WINAPI NotedSetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC proc) {
  // With a null window and no matching timer, SetTimer picks an id of its own, and KillTimer needs
  // that one, so the return value is what gets noted.
  const UINT_PTR started = ::SetTimer(window, id, period, proc);
  g_startedTimers.push_back(started);
  return started;
}

// Another program can post this thread WM_TIMER with no window, the poll timer's id or any
// other, and the poll procedure's address, which DispatchMessage then calls: a flood of them
// scans no more often than the timer itself would.
TEST_F(HotkeyThreads, ForgedTimerMessagesAddNoScans) {
  ScopedOverride<decltype(&::SetTimer)> timer{api::SetTimer, &NotedSetTimer};
  g_startedTimers.clear();
  const LONGLONG started = Counter();
  RegisterPolledHotkey(&NotingAction<1>, F9);
  ASSERT_EQ(g_startedTimers.size(), 1u);
  const UINT_PTR id = g_startedTimers[0];
  ASSERT_NE(id, 0u);
  keyboard_.ClearQueries();

  const LPARAM procedure = reinterpret_cast<LPARAM>(&PollHotkeysTimerProc);
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 50; ++i) {
      PostThreadMessageW(GetCurrentThreadId(), WM_TIMER, i % 3 ? id : id + i, procedure);
    }
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
  const double elapsed = MsSince(started);
  KillTimer(nullptr, id);
  // Each scan that counts needs 8 ms (the period less its slack) since the one before.
  EXPECT_LE(Scans(keyboard_), static_cast<std::size_t>(elapsed / 8) + 1) << elapsed << " ms";
}

TEST_F(HotkeyThreads, ThePollingTimerScansFromThisThreadsMessageLoop) {
  ScopedOverride<decltype(&::SetTimer)> timer{api::SetTimer, &NotedSetTimer};
  g_startedTimers.clear();
  RegisterPolledHotkey(&NotingAction<1>, F9);
  ASSERT_EQ(g_startedTimers.size(), 1u);
  ASSERT_NE(g_startedTimers[0], 0u);

  keyboard_.Press(F9);
  // The timer procedure runs only when this thread dispatches messages, so the wait has to do
  // that. The result is asserted after the timer is killed, because a failing ASSERT_TRUE returns
  // at once and would leave it running.
  const bool fired = test::WaitUntil([] { return !Runs().empty(); });
  // The timer would scan on for the rest of this test program.
  KillTimer(nullptr, g_startedTimers[0]);
  ASSERT_TRUE(fired);
  EXPECT_EQ(Runs()[0].parameter, kF9Id);
  EXPECT_FALSE(keyboard_.queries().empty());
}

}  // namespace
}  // namespace zt
