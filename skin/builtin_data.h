// The skin library image and the 33 skin files, carried in the executable as resources.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

constexpr int kSkinLibraryResource = 100;
constexpr int kFirstSkinResource = 100;  // skin n is resource 100 + n
constexpr int kSkinCount = 33;

struct BuiltInBytes {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};

BuiltInBytes BuiltInSkinLibrary();
// Skin n, 1 to 33; empty for any other number.
BuiltInBytes BuiltInSkin(std::int32_t number);

}  // namespace zt
