#include "app/temp_launch.h"

#include "app/temp_launch_name.h"
#include "runtime/api.h"
#include "runtime/program_folder.h"
#include "runtime/bound_handles.h"

namespace zt::app {

// The suffix rule reads code page 936 bytes, so the wide file name is turned into them first.
void NotifyTempLaunch() { NotifyTempLaunchFor(ProgramFileNameCp936()); }

void NotifyTempLaunchFor(std::string_view fileName) {
  if (!HasTempSuffix(fileName)) return;
  constexpr DWORD kAccess = FILE_MAP_READ | FILE_MAP_WRITE;
  BoundKernelHandle mapping(api::OpenFileMappingA(kAccess, FALSE, TempLaunchMappingName().c_str()));
  if (!mapping) return;
  void* view = api::MapViewOfFile(mapping.get(), kAccess, 0, 0, 0);
  if (view) {
    static const char kNotice[3] = {0, 0, 0};
    api::RtlMoveMemory(view, kNotice, sizeof kNotice);
  }
  // The view is never unmapped: it keeps the mapping alive for the starter until we exit.
}

}  // namespace zt::app
