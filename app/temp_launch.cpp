#include "app/temp_launch.h"

#include "app/temp_launch_name.h"
#include "base/wide_text.h"
#include "runtime/api.h"
#include "runtime/bound_handles.h"
#include "runtime/program_folder.h"

namespace zt::app {

// The suffix rule reads code page 936 bytes, so the wide file name is turned into them first.
void NotifyTempLaunch() { NotifyTempLaunchFor(ProgramFileNameCp936()); }

void NotifyTempLaunchFor(std::string_view fileName) {
  if (!HasTempSuffix(fileName)) return;
  constexpr DWORD kAccess = FILE_MAP_READ | FILE_MAP_WRITE;
  const std::string name = TempLaunchMappingName();
  // The name is code page 936 text: its true form is the wide one. The ANSI function would
  // read the bytes in the system's code page, a different name wherever that is not 936.
  BoundKernelHandle mapping(api::OpenFileMappingW(kAccess, FALSE, Cp936ToWide(name).c_str()));
  // A starter that is itself an ANSI program made its mapping under the bytes as this system
  // reads them; where the system reads code page 936 the two names are one.
  if (!mapping && api::GetACP() != 936) mapping.reset(api::OpenFileMappingA(kAccess, FALSE, name.c_str()));
  if (!mapping) return;
  void* view = api::MapViewOfFile(mapping.get(), kAccess, 0, 0, 0);
  if (view) {
    static const char kNotice[3] = {0, 0, 0};
    api::RtlMoveMemory(view, kNotice, sizeof kNotice);
  }
  // The view is never unmapped: it keeps the mapping alive for the starter until we exit.
}

}  // namespace zt::app
