// The program's own kernel and find handles: closed through the bound CloseHandle and
// FindClose, so that a test can watch them close.
#pragma once

#include <windows.h>

#include "base/handles.h"
#include "runtime/api.h"

namespace zt {

struct BoundCloseHandle {
  static void Close(HANDLE h) { api::CloseHandle(h); }
};
struct BoundFindClose {
  static void Close(HANDLE h) { api::FindClose(h); }
};

using BoundKernelHandle = OwnedKernelHandle<BoundCloseHandle>;
using BoundFindHandle = OwnedFindHandle<BoundFindClose>;

}  // namespace zt
