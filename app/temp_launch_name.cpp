/*
 * Recognises a ".tmp" file name and builds the mapping name byte by byte in code page 936.
 */
#include "app/temp_launch_name.h"

#include "base/cp936_text.h"

namespace zt::app {

bool HasTempSuffix(std::string_view fileName) {
  std::string_view tail = fileName.size() > 4 ? fileName.substr(fileName.size() - 4) : fileName;
  return LowerAsciiCp936(tail) == ".tmp";
}

std::string TempLaunchMappingName() {
  std::string name;
  for (char c : std::string_view("Vornix-K")) {
    name += static_cast<char>(0xA3);
    // 'V' is 0x56, so it is written as 0xA3 0xD6.
    name += static_cast<char>(static_cast<unsigned char>(c) + 0x80);
  }
  return name;
}

}  // namespace zt::app
