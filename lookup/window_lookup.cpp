/*
 * Finds the first visible top-level window that meets the given criteria, where an empty criterion
 * is not tested. It lists processes and windows up front, then walks the windows in enumeration
 * order through the process, class and title tests.
 */
#include "lookup/window_lookup.h"

#include <string>
#include <vector>

#include "lookup/process_snapshot.h"
#include "lookup/title_match.h"
#include "lookup/window_list.h"

namespace zt {

HWND FindWindowByProcess(std::string_view processName, std::string_view className,
                         std::string_view title) {
  if (processName.empty() && className.empty() && title.empty()) return kNothingAsked;

  // Both lists are taken whatever is asked, the processes first.
  std::vector<ProcessRecord> processes;
  const std::int32_t processCount = ListProcesses(processes);
  std::vector<WindowRecord> windows;
  const std::int32_t windowCount = ListVisibleWindows(windows);

  auto ownedByNamedProcess = [&](std::uint32_t processId) {
    for (std::int32_t i = 0; i < processCount; ++i) {
      const ProcessRecord& p = processes[i];
      // Several processes can share an image name, so the window's process id and the name must
      // match in the same record.
      if (p.processId == processId && SameImageName(p.imageName, processName)) return true;
    }
    return false;
  };

  for (std::int32_t i = 0; i < windowCount; ++i) {
    const WindowRecord& w = windows[i];
    if (!processName.empty() && !ownedByNamedProcess(w.processId)) continue;
    // The class must match whole and in case, unlike the title, which is searched for a part.
    if (!className.empty() && w.className != className) continue;
    if (!title.empty() && !TitleMatches(w.title, title)) continue;
    return w.handle;
  }
  return NoMatchingWindow();
}

}  // namespace zt
