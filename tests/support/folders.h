// Where the tests and the benchmark find the source tree and put their screenshots, as
// Windows paths (Wine maps Z: to the Unix root).
#pragma once

#include <string>

namespace zt::test {

// A file or folder of the source tree, named relative to its root ("skins/1.she").
std::string SourcePath(const std::string& relative);
// A screenshot's file in the build folder's skin-shots/ (made when missing): name.bmp.
std::string ShotPath(const std::string& name);

}  // namespace zt::test
