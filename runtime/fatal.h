// The fatal run-time error: an ownerless stop box, then the process ends with exit code -1.
#pragma once

#include <string>

namespace zt {

// The box's text for a message: the fixed preamble, the message and a line break.
std::string FatalErrorText(const std::string& message);

[[noreturn]] void RaiseFatalRuntimeError(const std::string& message);

}  // namespace zt
