#include "lookup/process_snapshot.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/cp936_text.h"
#include "lookup/window_list.h"
#include "lookup/window_lookup.h"
#include "runtime/api.h"
#include "tests/support/win_test.h"
#include "tests/unit/own_window.h"

namespace {

using zt::ProcessRecord;
using zt::test::ChildProcess;
using zt::test::TempDir;

// The result points into the vector, so it holds only until the records are listed again. An id
// that is not there gives nullptr.
const ProcessRecord* FindRecord(const std::vector<ProcessRecord>& records, DWORD pid) {
  for (const ProcessRecord& r : records) {
    if (r.processId == pid) return &r;
  }
  return nullptr;
}

// The returned length bounds the string, so the terminator is not needed; a failed call returns 0
// and gives an empty string.
std::string OwnPath() {
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  return std::string(buf, n);
}

// A copy of the window-owning helper under another image name, in a folder of its own.
struct NamedHelper {
  // The child is assigned in the body, not in the initializer list, because its file has to be
  // copied before it can be started.
  explicit NamedHelper(const std::string& name) : path(dir / name) {
    zt::test::CopyFileOrFail(zt::test::BinDir() + "\\window_owner.exe", path);
    child = ChildProcess(path, "hidden ZtSnapHelper helper");
  }
  // The order of these members matters: path is built from dir, so dir must come first, and on
  // destruction the child goes before the folder its image lies in.
  TempDir dir;
  std::string path;
  ChildProcess child;
};

TEST(ProcessSnapshot, ListsRunningProcessesWithIdsAndNames) {
  NamedHelper helper("Snap-Owner.exe");
  ASSERT_TRUE(helper.child.started());
  std::vector<ProcessRecord> records(3);  // old content is replaced
  const std::int32_t count = zt::ListProcesses(records);
  ASSERT_EQ(count, static_cast<std::int32_t>(records.size()));

  const ProcessRecord* self = FindRecord(records, GetCurrentProcessId());
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->imageName, OwnPath().substr(OwnPath().find_last_of('\\') + 1));
  const ProcessRecord* child = FindRecord(records, helper.child.pid());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->imageName, "Snap-Owner.exe");
  EXPECT_EQ(child->parentProcessId, GetCurrentProcessId());
  for (const ProcessRecord& r : records) {
    // The system's own entry of id 0 must be left out, and paths stay empty because the second
    // argument was not given.
    EXPECT_NE(r.processId, 0u);
    EXPECT_TRUE(r.imagePath.empty()) << r.imageName;
  }
}

TEST(ProcessSnapshot, PathsComeFromTheFirstModuleWhenAskedFor) {
  NamedHelper helper("Snap-Path.exe");
  ASSERT_TRUE(helper.child.started());
  // The first module is there once the helper has started running.
  ASSERT_TRUE(zt::test::WaitUntil([&] { return !zt::GetProcessImagePath(helper.child.pid()).empty(); }));

  std::vector<ProcessRecord> records;
  ASSERT_GT(zt::ListProcesses(records, true), 0);
  const ProcessRecord* self = FindRecord(records, GetCurrentProcessId());
  ASSERT_NE(self, nullptr);
  // Windows ignores case in paths, and the two sources may spell a folder differently, so both
  // sides are lowered first.
  EXPECT_EQ(zt::LowerAsciiCp936(self->imagePath), zt::LowerAsciiCp936(OwnPath()));
  const ProcessRecord* child = FindRecord(records, helper.child.pid());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(zt::LowerAsciiCp936(child->imagePath), zt::LowerAsciiCp936(helper.path));
  EXPECT_EQ(child->imageName, "Snap-Path.exe");
}

TEST(ProcessSnapshot, ImagePathOfAProcessThatDoesNotExistIsEmpty) {
  std::vector<ProcessRecord> records;
  zt::ListProcesses(records);
  // Starts high and steps down by 4 past ids in use, so the id keeps the multiple-of-4 form of
  // real ones and still belongs to no listed process.
  DWORD unused = 0x7FFFFFF0;
  while (FindRecord(records, unused)) unused -= 4;
  EXPECT_EQ(zt::GetProcessImagePath(unused), "");
}

// A scripted snapshot, for what a real one will not show on demand: an entry of id 0, names
// of 256 bytes and more, a failing first entry, processes whose modules cannot be read.
struct ScriptedSnapshot {
  // A made-up value that lets the replacements tell the scripted snapshot from real handles.
  static inline const HANDLE kHandle = reinterpret_cast<HANDLE>(0x5EED);
  static inline std::vector<PROCESSENTRY32> entries;
  static inline std::vector<std::pair<DWORD, std::string>> modulePaths;
  static inline std::size_t next = 0;
  static inline int closes = 0;
  static inline std::vector<std::pair<DWORD, DWORD>> requests;  // flags, process id
  static inline bool failSnapshot = false;

  static HANDLE WINAPI Create(DWORD flags, DWORD pid) {
    // Recorded before the failure check, so refused requests count too.
    requests.push_back({flags, pid});
    if (failSnapshot) return INVALID_HANDLE_VALUE;
    // A module snapshot is bound to its process; remember which one.
    lastPid = pid;
    return kHandle;
  }
  // Rewinds and hands over to Next, so with no entries the very first call already fails.
  static BOOL WINAPI First(HANDLE h, PROCESSENTRY32* e) {
    next = 0;
    return Next(h, e);
  }
  static BOOL WINAPI Next(HANDLE h, PROCESSENTRY32* e) {
    // The real functions also refuse a structure whose dwSize was not set, so a caller that
    // forgets it fails here as well.
    if (h != kHandle || e->dwSize != sizeof(PROCESSENTRY32) || next >= entries.size()) return FALSE;
    *e = entries[next++];
    return TRUE;
  }
  // Every scripted snapshot has the same handle, so the process is taken from the latest Create
  // call. This works only while a module snapshot is read before the next one is made.
  static BOOL WINAPI Module(HANDLE h, MODULEENTRY32* m) {
    if (h != kHandle || m->dwSize != sizeof(MODULEENTRY32)) return FALSE;
    for (const auto& [pid, path] : modulePaths) {
      if (pid == lastPid) {
        // No terminator is added: a short path ends properly only if the caller zeroed the
        // structure.
        std::memcpy(m->szExePath, path.data(), std::min(path.size(), sizeof m->szExePath));
        return TRUE;
      }
    }
    // A process without an entry in modulePaths behaves like one whose modules cannot be read.
    return FALSE;
  }
  static BOOL WINAPI Close(HANDLE h) {
    if (h == kHandle) {
      ++closes;
      return TRUE;
    }
    // Other handles are really closed, so code that runs during the test does not leak them.
    return ::CloseHandle(h);
  }
  static inline DWORD lastPid = 0;

  // The static members outlive the object, so whatever an earlier test left in them is cleared
  // here.
  ScriptedSnapshot() {
    entries.clear();
    modulePaths.clear();
    requests.clear();
    next = 0;
    closes = 0;
    failSnapshot = false;
  }
  static PROCESSENTRY32 Entry(DWORD parent, DWORD pid, const std::string& name) {
    PROCESSENTRY32 e{};
    // Next copies the whole entry over the caller's, dwSize included; a zero here would make the
    // following Next call fail for a caller that sets the size only once.
    e.dwSize = sizeof e;
    e.th32ParentProcessID = parent;
    e.th32ProcessID = pid;
    std::memcpy(e.szExeFile, name.data(), std::min(name.size(), sizeof e.szExeFile));
    return e;
  }

  zt::ScopedOverride<decltype(&::CreateToolhelp32Snapshot)> create{zt::api::CreateToolhelp32Snapshot, Create};
  zt::ScopedOverride<decltype(&::Process32First)> first{zt::api::Process32First, First};
  zt::ScopedOverride<decltype(&::Process32Next)> nextEntry{zt::api::Process32Next, Next};
  zt::ScopedOverride<decltype(&::Module32First)> module{zt::api::Module32First, Module};
  zt::ScopedOverride<decltype(&::CloseHandle)> close{zt::api::CloseHandle, Close};
};

TEST(ProcessSnapshot, KeepsSnapshotOrderSkipsIdZeroAndCutsLongTexts) {
  ScriptedSnapshot snap;
  const std::string longName(259, 'n');  // a full field with no zero byte in it
  const std::string longPath(259, 'p');
  snap.entries = {ScriptedSnapshot::Entry(0, 0, "[System Process]"),
                  ScriptedSnapshot::Entry(0, 12, "b.exe"),
                  ScriptedSnapshot::Entry(12, 8, longName),
                  ScriptedSnapshot::Entry(8, 40, std::string(256, 'q') + "tail")};
  snap.modulePaths = {{12, "C:\\b\\b.exe"}, {8, longPath}};

  std::vector<ProcessRecord> records;
  // Four entries are scripted and the one of id 0 is dropped, which leaves three.
  ASSERT_EQ(zt::ListProcesses(records), 3);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].processId, 12u);
  EXPECT_EQ(records[0].parentProcessId, 0u);
  EXPECT_EQ(records[0].imageName, "b.exe");
  EXPECT_EQ(records[1].processId, 8u);
  EXPECT_EQ(records[1].parentProcessId, 12u);
  EXPECT_EQ(records[1].imageName, std::string(256, 'n'));
  EXPECT_EQ(records[2].imageName, std::string(256, 'q'));
  for (const ProcessRecord& r : records) EXPECT_EQ(r.imagePath, "");
  ASSERT_EQ(snap.requests.size(), 1u);
  // 15 is the sum of the heap list, process, thread and module flags (1 + 2 + 4 + 8).
  EXPECT_EQ(snap.requests[0], (std::pair<DWORD, DWORD>{15, 0}));
  EXPECT_EQ(snap.closes, 1);

  snap.requests.clear();
  snap.closes = 0;
  ASSERT_EQ(zt::ListProcesses(records, true), 3);
  EXPECT_EQ(records[0].imagePath, "C:\\b\\b.exe");
  EXPECT_EQ(records[1].imagePath, std::string(256, 'p'));
  EXPECT_EQ(records[2].imagePath, "");  // no first module: still listed, without a path
  EXPECT_EQ(records[2].processId, 40u);
  // One process snapshot, then one module snapshot (flag 8) for each listed process in list order;
  // id 0 gets none.
  const std::vector<std::pair<DWORD, DWORD>> wanted = {{15, 0}, {8, 12}, {8, 8}, {8, 40}};
  EXPECT_EQ(snap.requests, wanted);
  EXPECT_EQ(snap.closes, 4);  // every snapshot closed, each once
}

// The script has no entries, so the snapshot opens but First fails. The old records are gone all
// the same, and the snapshot is still closed.
TEST(ProcessSnapshot, FailedFirstEntryGivesAnEmptyList) {
  ScriptedSnapshot snap;
  std::vector<ProcessRecord> records(2);
  EXPECT_EQ(zt::ListProcesses(records), 0);
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(snap.closes, 1);
}

// Unlike a failing first entry, a snapshot that cannot be made at all returns 0 before the records
// are touched.
TEST(ProcessSnapshot, NoSnapshotLeavesTheCallersRecordsAlone) {
  ScriptedSnapshot snap;
  snap.failSnapshot = true;
  std::vector<ProcessRecord> records = {{1, 2, "kept.exe", "C:\\kept.exe"}};
  EXPECT_EQ(zt::ListProcesses(records, true), 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].imageName, "kept.exe");
  EXPECT_EQ(records[0].imagePath, "C:\\kept.exe");
  EXPECT_EQ(zt::GetProcessImagePath(GetCurrentProcessId()), "");
  EXPECT_EQ(snap.closes, 0);
}

// A snapshot that fails a given number of times with a given error, then is the real one.
struct FailingSnapshot {
  static inline DWORD error = 0;
  static inline int failures = 0;
  static inline int calls = 0;
  static HANDLE WINAPI Create(DWORD flags, DWORD pid) {
    // With failures = 3, calls 0, 1 and 2 fail and the fourth reaches the real function, leaving
    // calls at 4.
    if (calls++ < failures) {
      SetLastError(error);
      return INVALID_HANDLE_VALUE;
    }
    return ::CreateToolhelp32Snapshot(flags, pid);
  }
  FailingSnapshot(DWORD e, int n) {
    error = e;
    failures = n;
    calls = 0;
  }
  zt::ScopedOverride<decltype(&::CreateToolhelp32Snapshot)> create{zt::api::CreateToolhelp32Snapshot, Create};
};

// A process that is loading its modules makes a snapshot fail with ERROR_BAD_LENGTH for a
// moment; the target is found all the same. Any other error is not tried again.
TEST(ProcessSnapshot, ABadLengthIsTriedAgainAndTheTargetFound) {
  zt::CreateWindowAccumulator();
  zt::test::OwnWindow target("ZtSnapshotRetry", "retry target", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_NE(target.get(), nullptr);
  const std::string self = OwnPath().substr(OwnPath().find_last_of('\\') + 1);
  const HWND none = zt::NoMatchingWindow();
  // Below the limit of 8 tries the expected calls are failures + 1; an error other than
  // ERROR_BAD_LENGTH ends the search after the first.
  struct Case {
    DWORD error;
    int failures;
    int calls;  // snapshots asked for
    bool found;
  } cases[] = {
      {ERROR_BAD_LENGTH, 1, 2, true},
      {ERROR_BAD_LENGTH, 3, 4, true},
      {ERROR_BAD_LENGTH, 1000, 8, false},  // a bounded number of tries, then no target
      {ERROR_ACCESS_DENIED, 1000, 1, false},
      {ERROR_NOT_ENOUGH_MEMORY, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "error " << c.error << ", " << c.failures << " failures");
    FailingSnapshot snap(c.error, c.failures);
    // The window belongs to this test process, so its own image name has to lead to it.
    EXPECT_EQ(zt::FindWindowByProcess(self), c.found ? target.get() : none);
    EXPECT_EQ(snap.calls, c.calls);
  }
  {
    // The module snapshot of one process, for its image path, is tried again in the same way.
    FailingSnapshot snap(ERROR_BAD_LENGTH, 2);
    EXPECT_EQ(zt::LowerAsciiCp936(zt::GetProcessImagePath(GetCurrentProcessId())), zt::LowerAsciiCp936(OwnPath()));
    EXPECT_EQ(snap.calls, 3);
  }
  zt::ReleaseWindowAccumulator();
}

}  // namespace
