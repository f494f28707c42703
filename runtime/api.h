// The table of functions that the program's own operations call by name, from the lists of
// base/system_functions.h (the skin library's export is skin/skin_attach.h's). Call them as
// zt::api::PostMessageA(...); tests replace one with zt::ScopedOverride.
//
// The rule: every call whose effect a test must observe or provoke goes through this table, so
// that the test asserts the call itself (what was posted, which timer was set, which box was
// shown) rather than waiting on the clock or reaching into another thread's windows. Calls no
// test needs to see (painting, layout, the window's own plumbing) stay direct.
#pragma once

#include "base/system_functions.h"
#include "runtime/table_bindings.h"

namespace zt::api {

ZT_KERNEL32_FUNCTIONS(ZT_BOUND_TABLE_ENTRY)
ZT_USER32_FUNCTIONS(ZT_BOUND_TABLE_ENTRY)

}  // namespace zt::api
