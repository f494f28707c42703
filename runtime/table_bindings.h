// The bindings of the program's by-name table (base/bound.h is the template): the library from
// the system folder, or the program's own from the program's folder; bound at the first call,
// never unloaded, and a failed binding is the fatal run-time error.
#pragma once

#include "base/bound.h"

namespace zt {

// A Windows library's export, the library from the system folder only.
struct SystemTable {
  static constexpr bool kMayBeAbsent = false;
  static void* Bind(const BoundEntry& entry);
  [[noreturn]] static void Missing(const BoundEntry& entry);
};

// An export of the program's own library (the skin library), from the program's folder only:
// never the system folders or PATH.
struct ProgramFolderTable {
  static constexpr bool kMayBeAbsent = false;
  static void* Bind(const BoundEntry& entry);
  [[noreturn]] static void Missing(const BoundEntry& entry) { SystemTable::Missing(entry); }
};

}  // namespace zt
