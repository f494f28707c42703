/*
 * Splits and adapts paths by their text alone, without asking the file system, so a path need not
 * exist.
 */
#include "base/wide_path.h"

namespace zt {
namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// "C:" followed by a backslash or by nothing.
bool StartsWithDrive(std::wstring_view p) {
  return p.size() >= 2 && IsDriveLetter(p[0]) && p[1] == L':' && (p.size() == 2 || p[2] == L'\\');
}

}  // namespace

PathParts SplitAtLastBackslash(std::wstring_view path) {
  std::size_t slash = path.rfind(L'\\');
  if (slash == std::wstring_view::npos) return {{}, path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

std::wstring AsDirectory(std::wstring_view folder) {
  std::wstring dir(folder);
  if (!dir.empty() && dir.back() == L':') dir += L'\\';
  return dir;
}

std::wstring LongPath(std::wstring_view path) {
  std::wstring out(path);
  // 259 characters and the terminating zero make 260, so a path of 260 characters is the first to
  // change.
  if (path.size() < kPlainPathLimit) return out;
  // Tested before the UNC case, since these prefixes begin with two backslashes as well.
  if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\")) return out;
  if (StartsWithDrive(path)) return L"\\\\?\\" + out;
  // \\server\share\x becomes \\?\UNC\server\share\x.
  if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + out.substr(2);
  return out;
}

}  // namespace zt
