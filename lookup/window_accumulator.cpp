/*
 * Keeps the window list's accumulator behind one owning pointer; creating it again frees the
 * previous vector and invalidates pointers handed out before.
 */
#include <memory>

#include "lookup/window_accumulator.h"

namespace zt {
namespace {
std::unique_ptr<std::vector<WindowRecord>> g_accumulator;
}

void CreateWindowAccumulator() { g_accumulator = std::make_unique<std::vector<WindowRecord>>(); }
void ReleaseWindowAccumulator() { g_accumulator.reset(); }
bool WindowAccumulatorExists() { return g_accumulator != nullptr; }
std::vector<WindowRecord>* WindowAccumulator() { return g_accumulator.get(); }

}  // namespace zt
