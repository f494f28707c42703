#include "runtime/api.h"

namespace zt::api {

ZT_API_KERNEL32(ZT_BOUND_DEFINE, ZT_BOUND_DEFINE_TYPED)
ZT_API_USER32(ZT_BOUND_DEFINE, ZT_BOUND_DEFINE_TYPED)

namespace optional {
ZT_API_KERNEL32_OPTIONAL(ZT_BOUND_DEFINE, ZT_BOUND_DEFINE_TYPED)
}  // namespace optional

}  // namespace zt::api
