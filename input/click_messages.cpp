#include "input/click_messages.h"

namespace zt {
namespace {

namespace mm = mouse_message;

constexpr std::uint32_t kShift = 0x017F0249;  // 585 + 65536 * 383
constexpr std::uint32_t kWheelForward = 0x00780010;  // +120 in the high word, MK_MBUTTON below
constexpr std::uint32_t kWheelBackward = 0xFF880010;  // -120 in the high word
// Every pointer move says MK_RBUTTON, whichever button follows.
constexpr std::uint32_t kMoveFlags = 2;
// Fixed value, not a window handle.
constexpr std::uint32_t kContextMenuParam = 0x000206AE;

struct ButtonMessages {
  std::uint32_t down, downFlags, up, upFlags, doubleClick;
};

constexpr ButtonMessages kLeft{mm::kLeftDown, 1, mm::kLeftUp, 0, mm::kLeftDoubleClick};
constexpr ButtonMessages kRight{mm::kRightDown, 2, mm::kRightUp, 2, mm::kRightDoubleClick};
constexpr ButtonMessages kMiddle{mm::kMiddleDown, 16, mm::kMiddleUp, 0, mm::kMiddleDoubleClick};

void AppendButton(std::vector<PostedMessage>& out, const ButtonMessages& b, std::int32_t kind,
                  std::uint32_t p) {
  switch (kind) {
    case 0:
    case 1:
      out.push_back({b.down, b.downFlags, p});
      out.push_back({b.up, b.upFlags, p});
      break;
    case 2:
      // Press, release, then the double-click message; no second release.
      out.push_back({b.down, b.downFlags, p});
      out.push_back({b.up, b.upFlags, p});
      out.push_back({b.doubleClick, 0, p});
      break;
    case 3:
      out.push_back({b.down, b.downFlags, p});
      break;
    case 4:
      out.push_back({b.up, b.upFlags, p});
      break;
    default:
      break;
  }
}

}  // namespace

std::uint32_t PackPoint(std::int32_t x, std::int32_t y) {
  // Unsigned arithmetic wraps exactly modulo 2^32.
  return static_cast<std::uint32_t>(x) + 65536u * static_cast<std::uint32_t>(y);
}

std::uint32_t ShiftPackedPoint(std::uint32_t packed) { return packed + kShift; }

std::vector<PostedMessage> ClickMessages(std::int32_t x, std::int32_t y, std::int32_t buttonType,
                                         std::int32_t clickKind) {
  const std::uint32_t p = PackPoint(x, y);
  const std::uint32_t s = ShiftPackedPoint(p);
  if (buttonType == 4) return {{mm::kWheel, kWheelForward, s}};
  if (buttonType == 5) return {{mm::kWheel, kWheelBackward, s}};

  std::vector<PostedMessage> out{{mm::kMove, kMoveFlags, p}};
  switch (buttonType) {
    case 0:
    case 1:
      AppendButton(out, kLeft, clickKind, p);
      break;
    case 2:
      AppendButton(out, kRight, clickKind, p);
      // The context menu follows every right-button request, even one that pressed nothing.
      out.push_back({mm::kContextMenu, kContextMenuParam, s});
      break;
    case 3:
      AppendButton(out, kMiddle, clickKind, p);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace zt
