#include "hotkey/hotkey_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hotkey/hotkey_poller.h"
#include "hotkey/hotkey_table.h"
#include "runtime/api.h"
#include "tests/support/call_sequence.h"

namespace zt {
namespace {

using test::kAny;

// Different bodies keep the two addresses apart even where a linker folds identical functions; the
// callback checks compare those addresses.
DWORD WINAPI ActionA(LPVOID) { return 1; }
DWORD WINAPI ActionB(LPVOID) { return 2; }

// Each test starts from a fresh, empty table, as the program does at start-up.
class HotkeyRegistry : public ::testing::Test {
 protected:
  HotkeyRegistry() { timers_.Answer<api::SetTimer>(1); }
  void SetUp() override {
    timers_.Clear();
    CreateHotkeyTable();
  }
  void TearDown() override { ReleaseHotkeyTable(); }

  static std::vector<HotkeyRecord>& Table() { return *HotkeyTable(); }

  test::CallSequence timers_;
};

TEST_F(HotkeyRegistry, FirstHotkeysGetConsecutiveIdentifiersAndStartOneTenMillisecondTimer) {
  EXPECT_EQ(RegisterPolledHotkey(&ActionA, 120), 1000001);
  EXPECT_EQ(RegisterPolledHotkey(&ActionB, 121), 1000002);

  EXPECT_TRUE(timers_.Are({{"SetTimer", {nullptr, 6661, 10, &PollHotkeysTimerProc}}}));

  ASSERT_EQ(Table().size(), 2u);
  const HotkeyRecord& f10 = Table()[1];
  EXPECT_EQ(f10.identifier, 1000002);
  EXPECT_EQ(f10.callback, &ActionB);
  EXPECT_EQ(f10.keyCode, 121);
  EXPECT_EQ(f10.modifierMask, 0);
  EXPECT_EQ(f10.secondKey, 0);
  EXPECT_EQ(f10.firedLatch, 0);
}

TEST_F(HotkeyRegistry, OnlyTheFirstRegistrationChoosesThePollInterval) {
  struct Case {
    std::int32_t interval;
    UINT period;
  };
  for (const Case c : {Case{50, 50}, Case{0, 10}, Case{-5, 10}, Case{1, 1}}) {
    SCOPED_TRACE(c.interval);
    ReleaseHotkeyTable();
    CreateHotkeyTable();
    timers_.Clear();

    RegisterPolledHotkey(&ActionA, 120, 0, 0, c.interval);
    RegisterPolledHotkey(&ActionA, 121, 0, 0, 50);
    RegisterPolledHotkey(&ActionA, 122, 0, 0, 7);

    EXPECT_TRUE(timers_.Are({{"SetTimer", {kAny, kAny, c.period, kAny}}}));
  }
}

TEST_F(HotkeyRegistry, SameThreeValuesReplaceTheCallbackAndKeepTheRecord) {
  ASSERT_EQ(RegisterPolledHotkey(&ActionA, 120), 1000001);
  Table()[0].firedLatch = 1;

  EXPECT_EQ(RegisterPolledHotkey(&ActionB, 120, 0, 0, 50), 1000001);

  ASSERT_EQ(Table().size(), 1u);
  EXPECT_EQ(Table()[0].callback, &ActionB);
  EXPECT_EQ(Table()[0].firedLatch, 1);
  EXPECT_TRUE(timers_.Are({{"SetTimer", {nullptr, 6661, 10, &PollHotkeysTimerProc}}}));
}

TEST_F(HotkeyRegistry, AnyDifferenceInCodeMaskOrSecondKeyMakesANewRecord) {
  struct Case {
    std::int32_t keyCode, mask, secondKey;
  };
  // Records are matched by the raw values, not by the key they watch: 120, -120 and 376 (256 +
  // 120) all watch key 120 yet get records of their own. The seven cases take 1000001 to 1000007,
  // so 376, at index 5, is 1000006.
  const Case cases[] = {{120, 0, 0}, {-120, 0, 0}, {120, 2, 0}, {120, 0, 65}, {120, 0, -65},
                        {376, 0, 0}, {120, 2, 65}};
  std::int32_t expected = 1000001;
  for (const Case& c : cases) {
    EXPECT_EQ(RegisterPolledHotkey(&ActionA, c.keyCode, c.mask, c.secondKey), expected++);
  }
  ASSERT_EQ(Table().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Table()[i].keyCode, cases[i].keyCode);  // stored as registered, sign and all
    EXPECT_EQ(Table()[i].modifierMask, cases[i].mask);
    EXPECT_EQ(Table()[i].secondKey, cases[i].secondKey);
  }
  // Registering any of them again finds its own record.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(RegisterPolledHotkey(&ActionB, cases[i].keyCode, cases[i].mask, cases[i].secondKey),
              1000001 + static_cast<std::int32_t>(i));
  }
  EXPECT_EQ(Table().size(), std::size(cases));
}

TEST_F(HotkeyRegistry, KeyCodesWithoutAKeyByteAreRejectedAndChangeNothing) {
  const std::int32_t rejected[] = {0, 256, -512, 65536, INT32_MIN};
  for (std::int32_t code : rejected) {
    EXPECT_EQ(RegisterPolledHotkey(&ActionA, code), 0) << code;
  }
  EXPECT_TRUE(Table().empty());
  EXPECT_TRUE(timers_.Are({}));

  ASSERT_EQ(RegisterPolledHotkey(&ActionA, 120), 1000001);
  for (std::int32_t code : rejected) EXPECT_EQ(RegisterPolledHotkey(&ActionB, code, 0, 0, 50), 0);
  EXPECT_EQ(Table().size(), 1u);
  EXPECT_EQ(Table()[0].callback, &ActionA);
  EXPECT_TRUE(timers_.Are({{"SetTimer", {nullptr, 6661, 10, &PollHotkeysTimerProc}}}));
}

TEST_F(HotkeyRegistry, CodesAbove255AndNegativeCodesAreAccepted) {
  // The extremes still have a key byte: |-2147483647| = 0x7FFFFFFF, INT32_MAX likewise.
  for (std::int32_t code : {376, -376, 255, -1, INT32_MAX, INT32_MIN + 1}) {
    EXPECT_NE(RegisterPolledHotkey(&ActionA, code), 0) << code;
  }
  // Stored unreduced, not as its low byte 120.
  EXPECT_EQ(Table()[0].keyCode, 376);
}

TEST_F(HotkeyRegistry, DisabledRecordGetsItsIdentifierBackAndTheNewCallback) {
  RegisterPolledHotkey(&ActionA, 120);
  RegisterPolledHotkey(&ActionA, 121);
  Table()[1].identifier = 0;

  EXPECT_EQ(RegisterPolledHotkey(&ActionB, 121), 1000002);
  EXPECT_EQ(Table()[1].identifier, 1000002);
  EXPECT_EQ(Table()[1].callback, &ActionB);
  EXPECT_EQ(Table().size(), 2u);
  EXPECT_TRUE(timers_.Are({{"SetTimer", {nullptr, 6661, 10, &PollHotkeysTimerProc}}}));
}

TEST_F(HotkeyRegistry, ANewTableStartsItsOwnTimerOnItsFirstAppend) {
  RegisterPolledHotkey(&ActionA, 120);
  ReleaseHotkeyTable();
  CreateHotkeyTable();
  EXPECT_EQ(RegisterPolledHotkey(&ActionA, 121, 0, 0, 30), 1000001);
  const test::Call poll = {"SetTimer", {nullptr, 6661, kAny, &PollHotkeysTimerProc}};
  EXPECT_TRUE(timers_.Are({poll, {"SetTimer", {nullptr, 6661, 30, &PollHotkeysTimerProc}}}));
}

TEST_F(HotkeyRegistry, WithoutATableNothingIsRegisteredAndNoTimerStarts) {
  ReleaseHotkeyTable();  // as before start-up, or after shut-down
  EXPECT_EQ(RegisterPolledHotkey(&ActionA, 120), 0);
  EXPECT_TRUE(timers_.Are({}));
  EXPECT_EQ(HotkeyTable(), nullptr);
}

}  // namespace
}  // namespace zt
