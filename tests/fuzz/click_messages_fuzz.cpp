// Arbitrary points, button types and click kinds into the click message table. Checked against
// what any caller relies on: the packing equals x + 65536 * y taken modulo 2^32 (computed here
// in 64 bits), wheels post one message with the shifted point, every other request starts with
// the pointer move, carries only known messages, and kinds 0/1 and types 0/1 agree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "input/click_messages.h"

namespace {

namespace mm = zt::mouse_message;

void Fail(const char* what) {
  std::fprintf(stderr, "click_messages_fuzz: %s\n", what);
  std::abort();
}

std::int32_t Take(const std::uint8_t*& data, std::size_t& size) {
  std::uint32_t v = 0;
  const std::size_t n = size < 4 ? size : 4;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return static_cast<std::int32_t>(v);
}

bool IsButtonMessage(std::uint32_t m) { return m >= mm::kLeftDown && m <= mm::kMiddleDoubleClick; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::int32_t x = Take(data, size), y = Take(data, size);
  // Mostly small types and kinds, where the behaviour is; negative and large ones now and then.
  std::int32_t type = Take(data, size), kind = Take(data, size);
  if ((static_cast<std::uint32_t>(type) & 0x80000100u) == 0) type %= 9;
  if ((static_cast<std::uint32_t>(kind) & 0x80000100u) == 0) kind %= 7;

  const std::int64_t exact = static_cast<std::int64_t>(x) + 65536LL * y;
  const std::uint32_t packed = static_cast<std::uint32_t>(static_cast<std::uint64_t>(exact) & 0xFFFFFFFFu);
  if (zt::PackPoint(x, y) != packed) Fail("packing differs from x + 65536 * y modulo 2^32");
  const std::uint32_t shifted = packed + 0x017F0249u;

  const auto messages = zt::ClickMessages(x, y, type, kind);
  if (type == 4 || type == 5) {
    if (messages.size() != 1 || messages[0].message != mm::kWheel || messages[0].lParam != shifted)
      Fail("a wheel request is one wheel message at the shifted point");
    if ((messages[0].wParam & 0xFFFF) != 16) Fail("wheel low word");
    if (static_cast<std::int16_t>(messages[0].wParam >> 16) != (type == 4 ? 120 : -120)) Fail("wheel notch");
    return 0;
  }
  if (messages.empty() || messages.size() > 5) Fail("message count");
  if (messages[0].message != mm::kMove || messages[0].wParam != 2 || messages[0].lParam != packed)
    Fail("first message is the pointer move");
  for (std::size_t i = 1; i < messages.size(); ++i) {
    const zt::PostedMessage& m = messages[i];
    if (m.message == mm::kContextMenu) {
      if (type != 2 || i + 1 != messages.size() || m.lParam != shifted || m.wParam != 132782)
        Fail("context menu only last, for the right button");
    } else if (!IsButtonMessage(m.message) || m.lParam != packed) {
      Fail("unexpected message");
    }
  }
  const bool button = type >= 0 && type <= 3;
  if (!button && messages.size() != 1) Fail("no button: move only");
  if (type == 2 && messages.back().message != mm::kContextMenu) Fail("right button ends in a context menu");
  if ((kind == 0 || kind == 1) && zt::ClickMessages(x, y, type, 1 - kind) != messages) Fail("kinds 0 and 1 differ");
  if ((type == 0 || type == 1) && zt::ClickMessages(x, y, 1 - type, kind) != messages) Fail("types 0 and 1 differ");
  return 0;
}
