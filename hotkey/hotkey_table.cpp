/*
 * Keeps the hotkey records behind one owning pointer: releasing it frees them and leaves pointers
 * obtained earlier dangling, while the generation count stays.
 */
#include "hotkey/hotkey_table.h"

#include <memory>

namespace zt {
namespace {
std::unique_ptr<std::vector<HotkeyRecord>> g_table;
std::uint32_t g_generation = 0;
}

void CreateHotkeyTable() {
  g_table = std::make_unique<std::vector<HotkeyRecord>>();
  ++g_generation;
}
void ReleaseHotkeyTable() { g_table.reset(); }
std::uint32_t HotkeyTableGeneration() { return g_generation; }
std::vector<HotkeyRecord>* HotkeyTable() { return g_table.get(); }

}  // namespace zt
