/*
 * Writes and copies test files, saves screen captures as bitmaps and reruns a single test in a
 * process of its own. The narrow-path overloads widen their paths and call the wide ones, which
 * report failures through fatal GoogleTest assertions; SaveBmp ends in the same writer.
 * InFreshProcess is reached twice for one test: the parent starts the child, waits for it and
 * returns false, while the child finds the mark in its environment and returns true, so the caller
 * must run the test body only on true.
 */
#include "tests/support/win_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zt::test {

void CopyFileOrFail(const std::string& from, const std::string& to) { CopyFileOrFail(Widen(from), Widen(to)); }

void CopyFileOrFail(const std::wstring& from, const std::wstring& to) {
  ASSERT_TRUE(CopyFileW(Extended(from).c_str(), Extended(to).c_str(), FALSE)) << Narrow(from) << " -> " << Narrow(to);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) { WriteFileBytes(Widen(path), bytes); }

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  DWORD put = 0;
  {
    KernelHandle h(CreateFileW(Extended(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(h) << Narrow(path);
    WriteFile(h.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  }
  // The handle is closed by now. A failed or short write leaves put below the size and fails here.
  ASSERT_EQ(put, bytes.size());
}

void SaveBmp(const Capture& c, const std::string& path) {
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of colour and
  // a stride of 16.
  int stride = (c.width * 3 + 3) & ~3;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = c.width;
  ih.biHeight = c.height;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  ih.biSizeImage = stride * c.height;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + ih.biSizeImage;
  std::string out(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.append(reinterpret_cast<const char*>(&ih), sizeof ih);
  std::string row(stride, '\0');
  // A positive biHeight means that the bottom row comes first.
  for (int y = c.height - 1; y >= 0; --y) {
    for (int x = 0; x < c.width; ++x) {
      COLORREF p = c.at(x, y);
      row[x * 3] = static_cast<char>(GetBValue(p));
      row[x * 3 + 1] = static_cast<char>(GetGValue(p));
      row[x * 3 + 2] = static_cast<char>(GetRValue(p));
    }
    out += row;
  }
  WriteFileBytes(path, out);
}

namespace {

constexpr char kFreshMark[] = "ZT_FRESH_PROCESS";

// Sets an environment variable for the next child, and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    char old[256];
    const DWORD n = GetEnvironmentVariableA(name, old, sizeof old);
    // An unset or empty variable gives 0, and the destructor then removes it.
    had_ = n > 0 && n < sizeof old;
    if (had_) old_ = old;
    SetEnvironmentVariableA(name, value);
  }
  ~ScopedEnv() { SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace

bool InFreshProcess() {
  if (GetEnvironmentVariableA(kFreshMark, nullptr, 0) > 0) return true;
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // Alone and once, whatever this run was asked to repeat, shuffle or split into shards.
  std::wstring cmd = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + Widen(name) +
                     L" --gtest_repeat=1 --gtest_shuffle=0";
  // These must be in place when CreateProcessW runs, as the child takes its copy of the
  // environment there. With the shard variables left in, the single test could fall to another
  // shard and not run at all.
  ScopedEnv mark(kFreshMark, "1"), shards("GTEST_TOTAL_SHARDS", nullptr), index("GTEST_SHARD_INDEX", nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;  // its report goes where this one's goes
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  // Sends out this process's buffered report first, so that the child's lines follow it.
  std::fflush(stdout);
  if (!CreateProcessW(exe, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "could not start " << name << " in a process of its own: " << GetLastError();
    return false;
  }
  KernelHandle process(pi.hProcess), thread(pi.hThread);
  WaitForSingleObject(process.get(), INFINITE);
  // Stays 1, a failure, if the exit code cannot be read.
  DWORD code = 1;
  GetExitCodeProcess(process.get(), &code);
  EXPECT_EQ(code, 0u) << name << " failed in a process of its own (its report is above)";
  return false;
}

}  // namespace zt::test
