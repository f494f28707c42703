/*
 * Looks up the skin library and the numbered skins in the executable's own resources, returning
 * views into its loaded image, not copies.
 */
#include "skin/builtin_data.h"

#include <windows.h>

namespace zt {
namespace {

BuiltInBytes Resource(int id) {
  HMODULE self = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(self, found);
  if (!loaded) return {};
  return {static_cast<const unsigned char*>(LockResource(loaded)), SizeofResource(self, found)};
}

}  // namespace

BuiltInBytes BuiltInSkinLibrary() { return Resource(kSkinLibraryResource); }

BuiltInBytes BuiltInSkin(std::int32_t number) {
  // Number 0 would reach resource 100, the library; skin 33 is resource 133.
  if (number < 1 || number > kSkinCount) return {};
  return Resource(kFirstSkinResource + number);
}

}  // namespace zt
