/*
 * Makes the window accumulator and the hotkey table, and releases them in that same order.
 */
#include "app/process_state.h"

#include "hotkey/hotkey_table.h"
#include "lookup/window_list.h"

namespace zt::app {

void InitProcessState() {
  CreateWindowAccumulator();
  CreateHotkeyTable();
}

void ReleaseProcessState() {
  ReleaseWindowAccumulator();
  ReleaseHotkeyTable();
}

}  // namespace zt::app
