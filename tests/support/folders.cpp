/*
 * Puts Z: before Unix paths fixed at build time: /src and LICENSE give Z:/src/LICENSE. A
 * screenshot folder that already exists is simply reused.
 */
#include "tests/support/folders.h"

#include <windows.h>

namespace zt::test {
namespace {

std::string FromUnix(const char* path) { return std::string("Z:") + path; }

}  // namespace

std::string SourcePath(const std::string& relative) { return FromUnix(ZT_SOURCE_DIR) + "/" + relative; }

std::string ShotPath(const std::string& name) {
  const std::string dir = FromUnix(ZT_SHOTS_DIR);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir + "/" + name + ".bmp";
}

}  // namespace zt::test
