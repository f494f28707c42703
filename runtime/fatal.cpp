#include "runtime/fatal.h"

#include <windows.h>

#include "base/wide_text.h"

namespace zt {

std::string FatalErrorText(const std::string& message) {
  return "运行时出错!\r\n\r\n错误信息：" + message + "\r\n";
}

void RaiseFatalRuntimeError(const std::string& message) {
  // Called directly, never through the bound table: the table itself may be what failed.
  MessageBoxW(nullptr, Cp936ToWide(FatalErrorText(message)).c_str(), Cp936ToWide("错误").c_str(),
              MB_OK | MB_ICONSTOP);
  // ExitProcess, not exit(): nothing registered for a normal end may run on this path.
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace zt
