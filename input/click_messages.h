// The mouse messages one click request turns into. Plain data: no windows.h here, so the
// table is tested and fuzzed without a window.
#pragma once

#include <cstdint>
#include <vector>

namespace zt {

struct PostedMessage {
  std::uint32_t message, wParam, lParam;
  friend bool operator==(const PostedMessage&, const PostedMessage&) = default;
};

namespace mouse_message {
inline constexpr std::uint32_t kContextMenu = 0x007B;
inline constexpr std::uint32_t kMove = 0x0200;
inline constexpr std::uint32_t kLeftDown = 0x0201;
inline constexpr std::uint32_t kLeftUp = 0x0202;
inline constexpr std::uint32_t kLeftDoubleClick = 0x0203;
inline constexpr std::uint32_t kRightDown = 0x0204;
inline constexpr std::uint32_t kRightUp = 0x0205;
inline constexpr std::uint32_t kRightDoubleClick = 0x0206;
inline constexpr std::uint32_t kMiddleDown = 0x0207;
inline constexpr std::uint32_t kMiddleUp = 0x0208;
inline constexpr std::uint32_t kMiddleDoubleClick = 0x0209;
inline constexpr std::uint32_t kWheel = 0x020A;
}  // namespace mouse_message

// x + 65536 * y modulo 2^32: a negative x borrows from the high word, x >= 65536 carries.
std::uint32_t PackPoint(std::int32_t x, std::int32_t y);

// The packed point moved by 585 right and 383 down, as the wheel and context-menu messages
// carry it.
std::uint32_t ShiftPackedPoint(std::uint32_t packed);

// Button type: 0/1 left, 2 right, 3 middle, 4 wheel forward, 5 wheel backward, other: move only.
// Click kind: 0/1 single, 2 double, 3 press, 4 release, other: no button message.
//
// The program clicks one way only (left, single). The whole table is the module's contract all
// the same, kept, tested and fuzzed: it is the one place that turns a click request into
// messages, so a click of another kind must not need a second one.
std::vector<PostedMessage> ClickMessages(std::int32_t x, std::int32_t y, std::int32_t buttonType,
                                         std::int32_t clickKind);

}  // namespace zt
