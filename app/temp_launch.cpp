#include "app/temp_launch.h"

#include "app/temp_launch_name.h"
#include "base/handles.h"
#include "base/wide_text.h"
#include "runtime/api.h"
#include "runtime/bound_handles.h"
#include "runtime/program_folder.h"

namespace zt::app {
namespace {

constexpr SIZE_T kNoticeSize = 3;

// Whoever made the mapping chose its kind: an image section's header page is read-only, a
// reserved section has no pages behind its view yet. Only a view whose first bytes are
// committed and writable takes the notice; writing any other faults.
bool TakesTheNotice(const void* view) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(view, &info, sizeof info) != sizeof info) return false;
  constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  if (info.State != MEM_COMMIT || !(info.Protect & kWritable) || (info.Protect & (PAGE_GUARD | PAGE_NOACCESS))) {
    return false;
  }
  const SIZE_T before = static_cast<const char*>(view) - static_cast<const char*>(info.BaseAddress);
  return info.RegionSize >= before + kNoticeSize;
}

}  // namespace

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
  // The notice's own length: a page of the section, however large the starter made it.
  MappedView view(api::MapViewOfFile(mapping.get(), kAccess, 0, 0, kNoticeSize));
  if (!view || !TakesTheNotice(view.get())) return;
  static const char kNotice[kNoticeSize] = {0, 0, 0};
  api::RtlMoveMemory(view.get(), kNotice, sizeof kNotice);
  // Never unmapped: the view keeps the mapping alive for the starter until we exit.
  view.release();
}

}  // namespace zt::app
