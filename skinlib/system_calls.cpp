#include "skinlib/system_calls.h"

namespace zt::skinlib {

namespace sys {
ZT_SKINLIB_SYSTEM_FUNCTIONS(ZT_BOUND_DEFINE, ZT_BOUND_DEFINE_TYPED)
}  // namespace sys

}  // namespace zt::skinlib
