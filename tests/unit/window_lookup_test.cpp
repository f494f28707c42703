#include "lookup/window_lookup.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <memory>
#include <string>
#include <vector>

#include "lookup/process_snapshot.h"
#include "lookup/window_list.h"
#include "runtime/api.h"
#include "tests/support/win_test.h"
#include "tests/unit/own_window.h"

namespace {

using zt::test::ChildProcess;
using zt::test::OwnWindow;
using zt::test::TempDir;

// Lookup() dereferences the accumulator after its search, so the object has to exist for as long
// as the tests run.
class AccumulatorEnvironment : public testing::Environment {
 public:
  void SetUp() override { zt::CreateWindowAccumulator(); }
  void TearDown() override { zt::ReleaseWindowAccumulator(); }
};
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new AccumulatorEnvironment);

const HWND kNone = reinterpret_cast<HWND>(static_cast<INT_PTR>(-1));  // all bits set

std::string Unique(const std::string& base) { return base + std::to_string(GetCurrentProcessId()); }

// An empty text leaves that condition out, so the defaults search by process name alone.
HWND Lookup(const std::string& process, const std::string& cls = "", const std::string& title = "") {
  const HWND found = zt::FindWindowByProcess(process, cls, title);
  EXPECT_TRUE(zt::WindowAccumulator()->empty());
  return found;
}

// Copies of the window-owning helper under chosen image names, all in one fresh folder.
class Helpers {
 public:
  ChildProcess& Start(const std::string& imageName, const std::string& args) {
    const std::string path = dir_ / imageName;
    // The helper is copied once for each image name. A second start under the same name runs the
    // same file again, which gives two processes with one name and avoids overwriting a program
    // that is running.
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
      zt::test::CopyFileOrFail(zt::test::BinDir() + "\\window_owner.exe", path);
    }
    children_.push_back(std::make_unique<ChildProcess>(path, args));
    // The reference stays good when more helpers are started: a growing vector moves the
    // unique_ptrs, not the objects they own.
    return *children_.back();
  }

 private:
  // Declared before the children and so destroyed after them; Windows does not let the image file
  // of a running process be deleted.
  TempDir dir_;
  std::vector<std::unique_ptr<ChildProcess>> children_;
};

BOOL CALLBACK CollectVisible(HWND w, LPARAM lp) {
  if (IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

// The given windows, in the order in which the enumeration reports them.
std::vector<HWND> EnumerationOrderOf(const std::vector<HWND>& wanted) {
  std::vector<HWND> all, out;
  EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&all));
  // The outer loop follows the enumeration, so the result takes its order and not that of the
  // wanted list. A wanted window that is not visible is missing, and the shorter result then
  // cannot equal the wanted order.
  for (HWND w : all) {
    for (HWND x : wanted) {
      if (w == x) out.push_back(w);
    }
  }
  return out;
}

// Brings the windows to the top so that they are enumerated in the given order. Ordered again
// until the enumeration shows it: on a loaded machine a window's own activation, when its
// process gets to it, can put it back on top after the first ordering.
void OrderWindows(const std::vector<HWND>& order) {
  ASSERT_TRUE(zt::test::WaitUntil([&] {
    // Checked before anything is moved, so success is reported only from an order actually seen,
    // and an order that is already right is left alone.
    if (EnumerationOrderOf(order) == order) return true;
    // Goes from last to first because each call puts its window above the earlier ones: for {x,
    // y}, y is raised first and then x, which leaves x on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return false;
  }));
}

TEST(WindowLookup, ProcessNameIgnoresLetterCase) {
  Helpers helpers;
  const std::string cls = Unique("ZtCase");
  ChildProcess& owner = helpers.Start("Lookup-Case.exe", "visible " + cls + " case");
  // The helper makes its window some time after its process starts; a search before that could
  // miss it.
  const HWND w = zt::test::WaitForTopWindow(owner.pid(), cls.c_str(), nullptr);
  ASSERT_TRUE(w);
  struct Row {
    std::string name;
    HWND want;
  };
  // Only letter case is forgiven. A missing extension, a trailing space or an underscore in place
  // of the hyphen makes it another name.
  const Row rows[] = {
      {"Lookup-Case.exe", w}, {"lookup-case.exe", w},    {"LOOKUP-CASE.EXE", w},
      {"lOOKUP-cASE.eXE", w}, {"Lookup-Case", kNone},    {"Lookup-Case.exe ", kNone},
      {"Lookup_Case.exe", kNone}, {"Lookup-Cas.exe", kNone},
  };
  for (const Row& r : rows) EXPECT_EQ(Lookup(r.name), r.want) << r.name;
}

TEST(WindowLookup, ProcessWithoutVisibleWindowGivesNoMatch) {
  Helpers helpers;
  const std::string cls = Unique("ZtHidden");
  ChildProcess& owner = helpers.Start("Lookup-Hidden.exe", "hidden " + cls + " hidden");
  std::vector<HWND> windows;
  // Waits for the hidden window to exist. Without this, finding no match could merely mean that
  // the helper had not got that far.
  ASSERT_TRUE(zt::test::WaitUntil([&] { return !(windows = zt::test::TopWindowsOf(owner.pid())).empty(); }));
  EXPECT_EQ(Lookup("Lookup-Hidden.exe"), kNone);
  EXPECT_EQ(Lookup("Lookup-Hidden.exe", cls), kNone);

  // Once shown, the same window is found.
  ShowWindow(windows[0], SW_SHOWNA);
  // The window belongs to another process, so its becoming visible is waited for, not assumed.
  ASSERT_TRUE(zt::test::WaitUntil([&] { return IsWindowVisible(windows[0]) != FALSE; }));
  EXPECT_EQ(Lookup("Lookup-Hidden.exe"), windows[0]);
}

TEST(WindowLookup, OfTwoProcessesWithOneNameTheFirstListedWindowWins) {
  Helpers helpers;
  const std::string cls = Unique("ZtTwin");
  ChildProcess& a = helpers.Start("Lookup-Twin.exe", "visible " + cls + " a");
  ChildProcess& b = helpers.Start("Lookup-Twin.exe", "visible " + cls + " b");
  const HWND wa = zt::test::WaitForTopWindow(a.pid(), cls.c_str(), nullptr);
  const HWND wb = zt::test::WaitForTopWindow(b.pid(), cls.c_str(), nullptr);
  ASSERT_TRUE(wa && wb);
  // Both have shown and activated their windows before the order is set.
  WaitForInputIdle(a.handle(), 10000);
  WaitForInputIdle(b.handle(), 10000);

  // Put first the window of the process that comes later in the process list, then the other.
  std::vector<zt::ProcessRecord> processes;
  zt::ListProcesses(processes);
  int ia = -1, ib = -1;
  for (int i = 0; i < static_cast<int>(processes.size()); ++i) {
    if (processes[i].processId == a.pid()) ia = i;
    if (processes[i].processId == b.pid()) ib = i;
  }
  ASSERT_TRUE(ia >= 0 && ib >= 0);
  // If a stands at index 40 of the process list and b at 52, this is b's window. Putting it first
  // tells the two orders apart: a search that walked the processes would return a's window in that
  // round.
  const HWND laterProcessWindow = ia > ib ? wa : wb;
  const HWND earlierProcessWindow = ia > ib ? wb : wa;
  // Both orders are tried, so a search that always favoured the same process would fail one of
  // them.
  for (HWND first : {laterProcessWindow, earlierProcessWindow}) {
    const HWND second = first == wa ? wb : wa;
    OrderWindows({first, second});
    EXPECT_EQ(Lookup("Lookup-Twin.exe"), first);
    EXPECT_EQ(Lookup("lookup-twin.exe", cls), first);
  }
}

TEST(WindowLookup, ProcessAndClassMustBothPass) {
  Helpers helpers;
  const std::string clsX = Unique("ZtPairX"), clsY = Unique("ZtPairY");
  ChildProcess& owner = helpers.Start("Lookup-Pair.exe", "visible " + clsX + " x visible " + clsY + " y");
  const HWND wx = zt::test::WaitForTopWindow(owner.pid(), clsX.c_str(), nullptr);
  const HWND wy = zt::test::WaitForTopWindow(owner.pid(), clsY.c_str(), nullptr);
  ASSERT_TRUE(wx && wy);
  OrderWindows({wx, wy});
  // A window of ours with the same class as the helper's second one, listed before both.
  OwnWindow mine(clsY, "mine", WS_POPUP | WS_VISIBLE);
  // With our own window on top, a search for the helper's name and clsY must pass over ours (wrong
  // process) and wx (wrong class) before it reaches wy. Without a process name, the same class
  // gives ours.
  OrderWindows({mine.get(), wx, wy});

  struct Row {
    std::string process, cls;
    HWND want;
  };
  const Row rows[] = {
      {"Lookup-Pair.exe", "", wx},
      {"Lookup-Pair.exe", clsY, wy},  // the right process with another class is passed over
      {"Lookup-Pair.exe", clsX, wx},
      {"Lookup-Pair.exe", "ztpairy" + std::to_string(GetCurrentProcessId()), kNone},  // case matters
      {"Lookup-None.exe", clsY, kNone},
      {"", clsY, mine.get()},
      {"", clsX, wx},
      {"", Unique("ZtPairZ"), kNone},
  };
  for (const Row& r : rows) EXPECT_EQ(Lookup(r.process, r.cls), r.want) << r.process << " / " << r.cls;
}

TEST(WindowLookup, TitleRulesAgainstRealWindows) {
  const std::string cls = Unique("ZtTitle");
  const char* const titles[] = {"Alpha Beta", "Beta", "Gamma'Delta", "", "\x81\x41"};
  std::vector<std::unique_ptr<OwnWindow>> windows;
  std::vector<HWND> handles;
  for (const char* t : titles) {
    // One class for all five windows lets the searches below be narrowed to them, so that only the
    // title decides. They are then ordered as in the table, which makes the lowest matching index
    // the expected answer.
    windows.push_back(std::make_unique<OwnWindow>(cls, t, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(windows.back()->get());
    handles.push_back(windows.back()->get());
  }
  ASSERT_EQ(zt::test::WindowText(handles[4]), "\x81\x41");  // the code page keeps the bytes
  OrderWindows(handles);

  struct Row {
    std::string pattern;
    int want;  // index of the window, -1 for none
  };
  // "Beta" stops at window 0, whose title contains it; "'Beta" must start the title and goes on to
  // window 1; "Beta'" fits the end of window 0 again. "''" fits only the empty title, window 3.
  // "A'" finds nothing, because the 0x41 that ends window 4's title is the second byte of a
  // character.
  const Row rows[] = {
      {"Beta", 0},    {"'Beta", 1},   {"Beta'", 0},   {"'Beta'", 1},  {"'Alpha'", -1},
      {"'", 0},       {"''", 3},      {"a'D", 2},     {"'Gamma'", 2}, {"beta", -1},
      {"A'", -1},     {"'\x81\x41'", 4}, {"Delta'", 2}, {"Alpha Beta Gamma", -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Lookup("", cls, r.pattern), r.want < 0 ? kNone : handles[r.want]) << r.pattern;
  }
  // The title alone is enough.
  const std::string onlyTitle = Unique("ZtOnly");
  OwnWindow only(Unique("ZtTitleOnly"), onlyTitle, WS_POPUP | WS_VISIBLE);
  // Apostrophes on both sides demand the whole title, with neither process nor class to help.
  EXPECT_EQ(Lookup("", "", "'" + onlyTitle + "'"), only.get());
}

// Counts the two listings while letting them run for real.
struct ListingCounter {
  // The counts are static because the system calls are replaced by plain function pointers, which
  // carry no object. Counters therefore share them, and each new one starts them from zero.
  static inline int snapshots = 0;
  static inline int enumerations = 0;
  static inline DWORD lastFlags = 0;
  static inline bool failSnapshot = false;
  static HANDLE WINAPI Snapshot(DWORD flags, DWORD pid) {
    ++snapshots;
    lastFlags = flags;
    // A failed snapshot is reported as INVALID_HANDLE_VALUE, not as null, so the simulated failure
    // returns the same.
    return failSnapshot ? INVALID_HANDLE_VALUE : ::CreateToolhelp32Snapshot(flags, pid);
  }
  static BOOL WINAPI Enumerate(WNDENUMPROC proc, LPARAM lp) {
    ++enumerations;
    return ::EnumWindows(proc, lp);
  }
  // The member initialisers put the overrides in place before this body clears the counts; both
  // are done before the test's next search.
  explicit ListingCounter(bool fail = false) {
    snapshots = enumerations = 0;
    lastFlags = 0;
    failSnapshot = fail;
  }
  // The search reaches the system through the zt::api entries, which are overridden here. The
  // replacements call the real functions with a leading ::, past those entries, and so do not call
  // themselves.
  zt::ScopedOverride<decltype(&::CreateToolhelp32Snapshot)> snapshot{zt::api::CreateToolhelp32Snapshot, Snapshot};
  zt::ScopedOverride<decltype(&::EnumWindows)> enumerate{zt::api::EnumWindows, Enumerate};
};

TEST(WindowLookup, NothingAskedGivesZeroWithoutListing) {
  ListingCounter counter;
  EXPECT_EQ(Lookup(""), zt::kNothingAsked);
  // The default arguments must mean the same as three empty texts.
  EXPECT_EQ(zt::FindWindowByProcess(), zt::kNothingAsked);
  EXPECT_EQ(counter.snapshots, 0);
  EXPECT_EQ(counter.enumerations, 0);
}

TEST(WindowLookup, BothListsAreTakenWhateverIsAsked) {
  OwnWindow w(Unique("ZtBoth"), "both", WS_POPUP | WS_VISIBLE);
  ListingCounter counter;
  // A class alone needs no process names, yet the process snapshot is taken as well.
  EXPECT_EQ(Lookup("", Unique("ZtBoth")), w.get());
  EXPECT_EQ(counter.snapshots, 1);  // no module snapshots: the process list has no paths
  EXPECT_EQ(counter.lastFlags, 15u);
  EXPECT_EQ(counter.enumerations, 1);
  EXPECT_EQ(Lookup("", "", "'both'"), w.get());
  // Both counts rise again with the second search, so each search works on new lists and not on
  // those of the one before.
  EXPECT_EQ(counter.snapshots, 2);
  EXPECT_EQ(counter.enumerations, 2);
}

TEST(WindowLookup, FailedSnapshotFailsOnlyTheProcessTest) {
  Helpers helpers;
  const std::string cls = Unique("ZtNoSnap");
  ChildProcess& owner = helpers.Start("Lookup-NoSnap.exe", "visible " + cls + " nosnap");
  const HWND w = zt::test::WaitForTopWindow(owner.pid(), cls.c_str(), nullptr);
  ASSERT_TRUE(w);
  // The same search succeeds while the snapshot works, so the misses below can only come from its
  // failure.
  ASSERT_EQ(Lookup("Lookup-NoSnap.exe"), w);

  ListingCounter failing(true);
  EXPECT_EQ(Lookup("Lookup-NoSnap.exe"), kNone);
  // The class still fits, but the process name cannot be confirmed, and both conditions have to
  // pass.
  EXPECT_EQ(Lookup("Lookup-NoSnap.exe", cls), kNone);
  EXPECT_EQ(Lookup("", cls), w);
  // One enumeration for each of the three searches: a failed snapshot does not cut the window
  // listing short.
  EXPECT_EQ(failing.enumerations, 3);
}

}  // namespace
