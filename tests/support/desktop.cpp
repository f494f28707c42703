/*
 * Finds, starts and watches programs from outside: it makes temporary folders, launches child
 * processes, looks up their windows by process id, reads texts and copies pixels off the screen.
 * Narrow strings are converted with the process's code page and passed to the UTF-16 versions,
 * while file access goes through the extended path form. Waiting is done by polling with a time
 * limit, so a program that never answers ends in an empty result. Folders and processes are
 * cleaned up by destructors, so a program should be destroyed before the folder it runs in.
 */
#include "tests/support/desktop.h"

#include <cstdio>
#include <cwchar>
#include <utility>

#include "runtime/program_folder.h"

namespace zt::test {

std::wstring BinDirW() { return ProgramFolderW(); }

std::string BinDir() { return Narrow(BinDirW()); }

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  // The first call only measures. With an explicit length no terminator is counted, and the early
  // return is needed because the call rejects length 0.
  int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::wstring Extended(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0) return path;
  std::wstring full(32768, L'\0');
  // Also turns forward slashes into backslashes, which the extended form requires. The result
  // excludes the terminator on success but is the size needed when the buffer is too small, hence
  // both checks; on failure the path goes back unchanged.
  DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (n == 0 || n >= full.size()) return path;
  full.resize(n);
  // A share needs its own prefix in place of its two backslashes: \\server\share becomes
  // \\?\UNC\server\share.
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

static void RemoveTree(const std::wstring& dir) {
  WIN32_FIND_DATAW fd;
  if (FindHandle h{FindFirstFileW(Extended(dir + L"\\*").c_str(), &fd)}) {
    do {
      std::wstring name = fd.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring full = dir + L"\\" + name;
      // A read-only file cannot be deleted, so the attributes are reset first.
      SetFileAttributesW(Extended(full).c_str(), FILE_ATTRIBUTE_NORMAL);
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        DeleteFileW(Extended(full).c_str());
      }
    } while (FindNextFileW(h.get(), &fd));
  }
  // Reached only once the search handle's scope has ended and the contents are gone: a folder must
  // be empty to be removed. Errors are ignored throughout.
  SetFileAttributesW(Extended(dir).c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryW(Extended(dir).c_str());
}

TempDir::TempDir() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  static LONG counter = 0;
  for (;;) {
    wchar_t name[MAX_PATH];
    // The counter makes each try a new name, even within one tick; a name already taken just leads
    // to the next round.
    std::swprintf(name, MAX_PATH, L"%lszt-%lu-%lu-%ld", base, GetCurrentProcessId(), GetTickCount(),
                  InterlockedIncrement(&counter));
    if (CreateDirectoryW(name, nullptr)) {
      pathW_ = name;
      path_ = Narrow(pathW_);
      return;
    }
  }
}

TempDir::~TempDir() { RemoveTree(pathW_); }


std::string ReadFileBytes(const std::string& path) { return ReadFileBytes(Widen(path)); }

std::string ReadFileBytes(const std::wstring& path) {
  std::string out;
  // Sharing for writing lets a test read a file that another program still holds open. A file that
  // cannot be opened reads as empty.
  KernelHandle h(CreateFileW(Extended(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  if (!h) return out;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(h.get(), buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  return out;
}


ChildProcess::ChildProcess(const std::string& exe, const std::string& args, const std::string& cwd)
    : ChildProcess(Widen(exe), Widen(args), Widen(cwd)) {}

ChildProcess::ChildProcess(const std::wstring& exe, const std::wstring& args, const std::wstring& cwd) {
  // The quotes keep a path with spaces together as the first argument. CreateProcessW may write
  // into this buffer, so it has to be a modifiable string.
  std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // On failure the handle stays empty and pid_ 0, which started() reports.
  if (CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     cwd.empty() ? nullptr : cwd.c_str(), &si, &pi)) {
    KernelHandle thread(pi.hThread);
    process_.reset(pi.hProcess);
    pid_ = pi.dwProcessId;
  }
}

ChildProcess::~ChildProcess() { Kill(); }

ChildProcess::ChildProcess(ChildProcess&& o) noexcept
    : process_(std::move(o.process_)), pid_(std::exchange(o.pid_, 0)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& o) noexcept {
  if (this != &o) {
    // Takes over the old program and kills it at the end of this block, after the new one has been
    // moved in.
    ChildProcess dead(std::move(*this));
    process_ = std::move(o.process_);
    pid_ = std::exchange(o.pid_, 0);
  }
  return *this;
}

bool ChildProcess::WaitExit(int timeout_ms, DWORD* code) {
  if (!process_) return false;
  // Each check waits 0 ms, leaving the time limit to WaitUntil. On a timeout *code is not touched.
  bool ended = WaitUntil([&] { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }, timeout_ms);
  if (ended && code) GetExitCodeProcess(process_.get(), code);
  return ended;
}

bool ChildProcess::Running() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

void ChildProcess::Kill() {
  if (Running()) {
    TerminateProcess(process_.get(), 1);
    // Termination is only requested by the call above; the wait lets the process really end, so
    // that its exe and folder can be deleted.
    WaitForSingleObject(process_.get(), 5000);
  }
}

namespace {
struct OwnerSearch {
  DWORD pid;
  std::vector<HWND> found;
};
BOOL CALLBACK CollectOwned(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<OwnerSearch*>(lp);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner == s->pid) s->found.push_back(w);
  return TRUE;
}
}  // namespace

std::vector<HWND> TopWindowsOf(DWORD pid) {
  OwnerSearch s{pid, {}};
  EnumWindows(&CollectOwned, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Lists the windows afresh at each poll. Text is compared last, since asking a stuck window for it
// can take seconds. The class must match in case here, unlike in ChildOf.
HWND WaitForTopWindow(DWORD pid, const char* cls, const char* title, int timeout_ms, int poll_ms) {
  HWND hit = nullptr;
  WaitUntil(
      [&] {
        for (HWND w : TopWindowsOf(pid)) {
          if (!IsWindowVisible(w)) continue;
          if (cls && ClassOf(w) != cls) continue;
          if (title && WindowText(w) != title) continue;
          hit = w;
          return true;
        }
        return false;
      },
      timeout_ms, poll_ms);
  return hit;
}

std::string WindowText(HWND w) {
  // WM_GETTEXT reaches another process's window too, and answers for controls.
  // With a time limit: a window whose thread is stuck must fail the test, not hang it.
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutA(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &n)) return {};
  // WM_GETTEXT counts the terminator in the size it is given but not in its answer: a text of 4
  // bytes needs 5, and the string is then cut back to 4.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutA(w, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()), SMTO_ABORTIFHUNG, 5000, &got)) {
    return {};
  }
  s.resize(static_cast<size_t>(got));
  return s;
}

std::string ClassOf(HWND w) {
  char buf[256] = {};
  int n = GetClassNameA(w, buf, sizeof buf);
  return std::string(buf, n > 0 ? n : 0);
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

HWND ChildOf(HWND parent, const char* cls, const char* text) {
  for (HWND c : ChildrenOf(parent)) {
    if (lstrcmpiA(ClassOf(c).c_str(), cls) == 0 && (!text || WindowText(c) == text)) return c;
  }
  return nullptr;
}

// Copies from the screen, not from the window, so anything lying over the window is captured too.
Capture CaptureWindow(HWND w) {
  Capture c;
  RECT r;
  GetWindowRect(w, &r);
  c.width = r.right - r.left;
  c.height = r.bottom - r.top;
  if (c.width <= 0 || c.height <= 0) return c;
  WindowDc screen(nullptr, false);
  MemoryDc mem(CreateCompatibleDC(screen.get()));
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = c.width;
  // A negative height stores the top row first, as Capture::at expects.
  bi.bmiHeader.biHeight = -c.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  Bitmap bmp(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bmp || !mem) return Capture{};
  Selection picture(mem.get(), bmp.get());
  BitBlt(mem.get(), 0, 0, c.width, c.height, screen.get(), r.left, r.top, SRCCOPY);
  // GDI may still hold the copy in its batch; it must be finished before the bits are read
  // directly.
  GdiFlush();
  c.pixels.resize(static_cast<size_t>(c.width) * c.height);
  const auto* px = static_cast<const unsigned char*>(bits);
  // Pixels lie as blue, green, red and an unused byte, so 00 80 FF becomes RGB(255, 128, 0). At 32
  // bits rows have no padding, and one index runs through them all.
  for (size_t i = 0; i < c.pixels.size(); ++i) c.pixels[i] = RGB(px[i * 4 + 2], px[i * 4 + 1], px[i * 4]);
  return c;
}


}  // namespace zt::test
