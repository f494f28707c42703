// The processes running on the machine, from a ToolHelp snapshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct ProcessRecord {
  std::uint32_t parentProcessId = 0;
  std::uint32_t processId = 0;
  std::string imageName;  // at most 256 bytes
  std::string imagePath;  // empty unless paths were asked for; at most 256 bytes
};

// Replaces records by every process except id 0, in snapshot order, and returns their count.
// When no snapshot can be taken, records is left as it was and the result is 0.
std::int32_t ListProcesses(std::vector<ProcessRecord>& records, bool withPaths = false);

// Full path of the process's first module; empty when its modules cannot be read.
std::string GetProcessImagePath(std::uint32_t processId);

}  // namespace zt
