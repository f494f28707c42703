// The skin library's one export, declared once: the library defines it, the program binds it
// by name and the tests load it, all through this declaration.
#pragma once

#include <cstddef>

extern "C" int __stdcall SkinH_AttachRes(const void* skin, int length, const char* password, int a, int b,
                                         int c);

namespace zt::skinlib {

using AttachResFn = decltype(&::SkinH_AttachRes);

// Bytes a stdcall function pops on return; only a stdcall pointer converts to the parameter.
template <typename R, typename... A>
constexpr std::size_t StdcallArgumentBytes(R(__stdcall*)(A...)) {
  return (std::size_t{0} + ... + sizeof(A));
}

template <typename R, typename... A>
constexpr bool AllArguments32Bit(R(__stdcall*)(A...)) {
  return sizeof...(A) == 6 && ((sizeof(A) == 4) && ...) && sizeof(R) == 4;
}

// The .def exports SkinH_AttachRes@24, and callers built against other declarations push six
// 32-bit words that the library must pop.
static_assert(AllArguments32Bit(&::SkinH_AttachRes), "six 32-bit arguments and a 32-bit result");
static_assert(StdcallArgumentBytes(&::SkinH_AttachRes) == 24, "the callee pops 24 bytes: SkinH_AttachRes@24");

}  // namespace zt::skinlib
