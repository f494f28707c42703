#include "skinlib/window_states.h"

#include <cstdlib>

#include "skinlib/subclass.h"

namespace zt::skinlib {
namespace {

// A handful of windows at a time (a window, its controls, a message box and its buttons): a
// short array searched from the start costs less than the property lookup it replaces. It
// grows by doubling and never shrinks.
struct Entry {
  HWND window;
  WindowState* state;
};
Entry* g_entries;
int g_count, g_capacity;

int IndexOf(HWND w) {
  for (int i = 0; i < g_count; ++i)
    if (g_entries[i].window == w) return i;
  return -1;
}

}  // namespace

WindowState* StateOf(HWND w) {
  if (!w) return nullptr;
  const int i = IndexOf(w);
  return i < 0 ? nullptr : g_entries[i].state;
}

bool KeepState(HWND w, std::unique_ptr<WindowState> s) {
  if (!w || !s || IndexOf(w) >= 0) return false;
  if (g_count == g_capacity) {
    const int capacity = g_capacity ? 2 * g_capacity : 16;
    void* grown = std::realloc(g_entries, sizeof(Entry) * capacity);
    if (!grown) return false;
    g_entries = static_cast<Entry*>(grown);
    g_capacity = capacity;
  }
  g_entries[g_count++] = {w, s.release()};
  return true;
}

std::unique_ptr<WindowState> TakeStateBack(HWND w) {
  const int i = w ? IndexOf(w) : -1;
  if (i < 0) return nullptr;
  std::unique_ptr<WindowState> s(g_entries[i].state);
  g_entries[i] = g_entries[--g_count];
  return s;
}

}  // namespace zt::skinlib
