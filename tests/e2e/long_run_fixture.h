// What the long-running end-to-end tests share: what the system tells about another process's
// resources, and hotkey presses repeated until the program shows that it acted on them.
#pragma once

#include <gtest/gtest.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <windows.h>
#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/app_fixture.h"
#include "tests/e2e/stand_in_checks.h"
#include "tests/support/win_test.h"

namespace zt::test {

// A whole number from the environment (how long a soak runs), or the fallback.
inline int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// What the system tells about another process. Under Wine GetProcessHandleCount and
// GetGuiResources answer 0; the handles are counted from the system's handle table instead.
struct ProcessFigures {
  unsigned long long privateBytes = 0;  // commit charge
  unsigned long long workingSet = 0;
  unsigned long handles = 0;
  unsigned long gdiObjects = 0, userObjects = 0;
  unsigned long threads = 0;
  std::size_t windows = 0;  // its top-level windows and their descendants
};

inline unsigned long HandlesFromSystemTable(DWORD pid) {
  struct Entry {
    ULONG pid;
    UCHAR type, flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
  };
  using Query = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return 0;
  std::vector<char> buf(1 << 18);
  ULONG len = 0;
  LONG status;
  while ((status = query(16 /* SystemHandleInformation */, buf.data(), static_cast<ULONG>(buf.size()), &len)) ==
         static_cast<LONG>(0xC0000004)) {
    buf.resize(buf.size() * 2);
  }
  if (status != 0) return 0;
  const ULONG count = *reinterpret_cast<const ULONG*>(buf.data());
  const Entry* e = reinterpret_cast<const Entry*>(buf.data() + sizeof(ULONG_PTR));
  unsigned long n = 0;
  for (ULONG i = 0; i < count; ++i) n += e[i].pid == pid;
  return n;
}

inline unsigned long ThreadsOf(DWORD pid) {
  unsigned long n = 0;
  KernelHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snap) return 0;
  THREADENTRY32 te{};
  te.dwSize = sizeof te;
  for (BOOL ok = Thread32First(snap.get(), &te); ok; ok = Thread32Next(snap.get(), &te)) {
    n += te.th32OwnerProcessID == pid;
  }
  return n;
}

inline BOOL CALLBACK CountWindow(HWND, LPARAM n) {
  ++*reinterpret_cast<std::size_t*>(n);
  return TRUE;
}

inline ProcessFigures FiguresOf(ChildProcess& p) {
  ProcessFigures f;
  PROCESS_MEMORY_COUNTERS_EX m{};
  m.cb = sizeof m;
  if (GetProcessMemoryInfo(p.handle(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m)) {
    f.privateBytes = m.PrivateUsage ? m.PrivateUsage : m.PagefileUsage;
    f.workingSet = m.WorkingSetSize;
  }
  DWORD handles = 0;
  GetProcessHandleCount(p.handle(), &handles);
  f.handles = handles ? handles : HandlesFromSystemTable(p.pid());
  f.gdiObjects = GetGuiResources(p.handle(), GR_GDIOBJECTS);
  f.userObjects = GetGuiResources(p.handle(), GR_USEROBJECTS);
  f.threads = ThreadsOf(p.pid());
  for (HWND top : TopWindowsOf(p.pid())) {
    ++f.windows;
    EnumChildWindows(top, &CountWindow, reinterpret_cast<LPARAM>(&f.windows));
  }
  return f;
}

inline void PrintFigures(const char* when, const ProcessFigures& f) {
  std::printf("%s: private %llu B, working set %llu B, %lu handles, %lu GDI, %lu USER objects, %lu threads, "
              "%zu windows\n",
              when, f.privateBytes, f.workingSet, f.handles, f.gdiObjects, f.userObjects, f.threads, f.windows);
}

}  // namespace zt::test
