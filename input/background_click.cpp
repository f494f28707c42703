/*
 * Turns a click request into messages posted to a window's queue. The pointer's position is read
 * first and stands in for an omitted coordinate; ClickMessages then builds the sequence, which is
 * posted in order without waiting for the window to handle it.
 */
#include "input/background_click.h"

#include "input/click_messages.h"
#include "runtime/api.h"

namespace zt {
namespace {

HWND DesktopIconView() {
  // Not checked on the way: a missing link gives 0, and 0 is what gets posted to then.
  HWND program = api::FindWindowA("Progman", "Program Manager");
  HWND shellView = api::FindWindowExA(program, nullptr, "SHELLDLL_DefView", nullptr);
  return api::FindWindowExA(shellView, nullptr, "SysListView32", nullptr);
}

// Subtracts unsigned, where overflow wraps instead of being undefined; 100 - (-1920) still gives
// 2020.
std::int32_t WrappingDifference(LONG a, LONG b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

POINT GetClientOriginOnScreen(HWND window) {
  POINT p{0, 0};
  if (!window) window = api::GetForegroundWindow();
  api::ClientToScreen(window, &p);
  return p;
}

POINT GetCursorPosInWindow(HWND window) {
  POINT origin{0, 0};
  // Without this test a null window would be measured from the foreground window, not the screen.
  if (window) origin = GetClientOriginOnScreen(window);
  POINT p{0, 0};
  api::GetCursorPos(&p);
  return {WrappingDifference(p.x, origin.x), WrappingDifference(p.y, origin.y)};
}

void PostBackgroundClick(HWND window, std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                         std::int32_t buttonType, std::int32_t clickKind) {
  if (window == kDesktopIconView) window = DesktopIconView();
  // Asked on every call, even when both coordinates are given.
  const POINT pointer = GetCursorPosInWindow(window);
  const std::int32_t px = x.value_or(pointer.x);
  const std::int32_t py = y.value_or(pointer.y);
  for (const PostedMessage& m : ClickMessages(px, py, buttonType, clickKind)) {
    // The signed step sign-extends lParam where LPARAM has 64 bits: 0xFFFF0000 becomes
    // 0xFFFFFFFFFFFF0000.
    api::PostMessageA(window, m.message, m.wParam, static_cast<LPARAM>(static_cast<std::int32_t>(m.lParam)));
  }
}

}  // namespace zt
