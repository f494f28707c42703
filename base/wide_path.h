// Rules for UTF-16 file-system paths. No windows.h here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt {

// The longest path the plain file functions take, terminating zero included.
constexpr std::size_t kPlainPathLimit = 260;

struct PathParts {
  std::wstring_view folder;  // before the last backslash, without it; empty when there is none
  std::wstring_view file;    // after the last backslash; the whole path when there is none
};

// Splits at the last L'\\'. A UTF-16 path has no second bytes to mistake for one.
PathParts SplitAtLastBackslash(std::wstring_view path);

// A folder as the current directory takes it: a bare drive ("C:", "\\?\C:") means the
// drive's root, not the drive's own current directory, so it gets its backslash back.
std::wstring AsDirectory(std::wstring_view folder);

// The path in the form the file functions take at any length. Unchanged while it fits the
// plain limit, or when it already names a namespace ("\\?\..." or "\\.\..."); past the
// limit a drive path gets the "\\?\" prefix and a UNC path "\\?\UNC". A relative path is
// left alone: the prefix needs a full one.
std::wstring LongPath(std::wstring_view path);

}  // namespace zt
