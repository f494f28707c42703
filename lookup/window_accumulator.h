// Internal to the window list: the accumulator that the enumeration callback appends to.
#pragma once

#include <vector>

#include "lookup/window_list.h"

namespace zt {
// Null outside CreateWindowAccumulator ... ReleaseWindowAccumulator.
std::vector<WindowRecord>* WindowAccumulator();
}
