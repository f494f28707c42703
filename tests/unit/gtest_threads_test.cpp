// GoogleTest starts no thread of its own. A test program whose last case first used a trace or
// caught a failure used to end with GoogleTest's watcher thread still starting, and Wine then
// crashed the process with SIGSEGV after every test had passed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>
#include <windows.h>

#include "base/handles.h"

namespace {

int ThreadsOfThisProcess() {
  zt::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  return count;
}

TEST(GoogleTestThreads, ATraceAndACaughtFailureStartNoThread) {
  ASSERT_EQ(ThreadsOfThisProcess(), 1);
  {
    SCOPED_TRACE("a trace keeps a stack for this thread");
    EXPECT_NONFATAL_FAILURE(ADD_FAILURE() << "caught", "caught");
  }
  EXPECT_EQ(ThreadsOfThisProcess(), 1);
}

}  // namespace
