// Scans that read only the keys the table can read decide exactly as scans of all 255 keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "hotkey/hotkey_poller.h"
#include "hotkey/hotkey_registry.h"
#include "hotkey/hotkey_scan.h"
#include "hotkey/hotkey_table.h"
#include "runtime/api.h"
#include "tests/unit/hotkey_keyboard.h"

namespace zt {
namespace {

std::vector<HotkeyRecord>& Table() { return *HotkeyTable(); }

using test::RecordedThreads;
using test::ScriptedKeyboard;
using test::UseKeyboard;

DWORD WINAPI Action(LPVOID) { return 0; }
UINT_PTR WINAPI NoTimer(HWND, UINT_PTR, UINT, TIMERPROC) { return 1; }

// Keys the random tables and traces use: the modifiers, the right Windows key, the ends of the
// range and a few ordinary keys, so that records often share keys and read each other's.
constexpr int kKeyPool[] = {1, 16, 17, 18, 65, 66, 91, 92, 120, 121, 255};

class Trial {
 public:
  explicit Trial(std::uint32_t seed) : rng_(seed) {}

  int PoolKey() { return kKeyPool[Pick(std::size(kKeyPool))]; }

  // A code that watches a pool key: any sign, sometimes above 255.
  std::int32_t Code() {
    std::int32_t c = PoolKey() + 256 * static_cast<std::int32_t>(Pick(4) == 0 ? Pick(8) : 0);
    return Pick(2) ? c : -c;
  }
  std::int32_t Mask() {
    const std::int32_t odd[] = {-1, 16, 17};
    return Pick(8) == 0 ? odd[Pick(3)] : static_cast<std::int32_t>(Pick(4) == 0 ? Pick(16) : Pick(2) * 2);
  }
  std::int32_t SecondKey() {
    switch (Pick(6)) {
      case 0: return Code();
      case 1: return 512;  // no key byte: never held
      default: return 0;
    }
  }

  // Presses, releases and complete taps of pool keys, and now and then of a key nobody reads.
  void Events(ScriptedKeyboard& a, ScriptedKeyboard& b) {
    const std::size_t n = Pick(4);
    for (std::size_t i = 0; i < n; ++i) {
      const int key = Pick(10) == 0 ? 30 + static_cast<int>(Pick(20)) : PoolKey();
      const std::size_t what = Pick(3);
      for (ScriptedKeyboard* k : {&a, &b}) {
        if (what == 0) k->Press(key);
        if (what == 1) k->Release(key);
        if (what == 2) k->Tap(key);
      }
    }
  }

  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

 private:
  std::mt19937 rng_;
};

class ScanEquivalence : public ::testing::Test {
 protected:
  void SetUp() override { CreateHotkeyTable(); }
  void TearDown() override { ReleaseHotkeyTable(); }

  // The same change to the table scanned cheaply and to the one scanned in full, each with its
  // own keyboard: a registration may query keys.
  template <typename Change>
  void OnBoth(Change change) {
    {
      UseKeyboard use(cheapKeys_);
      change();
    }
    UseKeyboard use(fullKeys_);
    std::swap(Table(), fullTable_);
    change();
    std::swap(Table(), fullTable_);
  }

  ScriptedKeyboard cheapKeys_, fullKeys_;
  std::vector<HotkeyRecord> fullTable_;
  ScopedOverride<decltype(&::SetTimer)> timer_{api::SetTimer, &NoTimer};
};

TEST_F(ScanEquivalence, RandomTracesFireAndLatchAlike) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ReleaseHotkeyTable();
    CreateHotkeyTable();
    fullTable_.clear();
    cheapKeys_ = ScriptedKeyboard{};
    fullKeys_ = ScriptedKeyboard{};
    Trial trial(seed);
    RecordedThreads threads;

    // Codes of either sign, on keys the scans read already or not yet, before and while they run.
    auto addRecord = [&] {
      const std::int32_t code = trial.Code(), mask = trial.Mask(), second = trial.SecondKey();
      OnBoth([&] { RegisterPolledHotkey(&Action, code, mask, second); });
    };
    const std::size_t initial = 1 + trial.Pick(6);
    for (std::size_t i = 0; i < initial; ++i) addRecord();

    for (int scan = 0; scan < 200; ++scan) {
      // Now and then the table grows, a record is disabled, or registered again.
      switch (trial.Pick(40)) {
        case 0: addRecord(); break;
        case 1: {
          const std::size_t i = trial.Pick(Table().size());
          OnBoth([&] { Table()[i].identifier = 0; });
          break;
        }
        case 2: {
          const HotkeyRecord r = Table()[trial.Pick(Table().size())];
          OnBoth([&] { RegisterPolledHotkey(&Action, r.keyCode, r.modifierMask, r.secondKey); });
          break;
        }
        default: break;
      }
      trial.Events(cheapKeys_, fullKeys_);

      std::vector<std::int32_t> cheapFired, fullFired;
      {
        UseKeyboard use(cheapKeys_);
        threads.Clear();
        PollHotkeys();
        cheapFired = threads.Parameters();
      }
      {
        UseKeyboard use(fullKeys_);
        std::swap(Table(), fullTable_);
        threads.Clear();
        ScanHotkeyTable(KeyReadSet::AllKeys());
        fullFired = threads.Parameters();
        std::swap(Table(), fullTable_);
      }
      ASSERT_EQ(cheapFired, fullFired) << "scan " << scan;
      for (std::size_t i = 0; i < fullTable_.size(); ++i) {
        ASSERT_EQ(Table()[i].firedLatch, fullTable_[i].firedLatch)
            << "scan " << scan << ", record " << i + 1;
      }
    }
  }
}

// The trials above must actually exercise what they compare: firings of negative codes,
// of modifier records and of second keys all happen.
TEST_F(ScanEquivalence, TracesReachEveryKindOfFiring) {
  bool negative = false, modifier = false, second = false;
  for (std::uint32_t seed = 1; seed <= 300 && !(negative && modifier && second); ++seed) {
    ReleaseHotkeyTable();
    CreateHotkeyTable();
    Trial trial(seed);
    ScriptedKeyboard keys, unused;
    UseKeyboard use(keys);
    RecordedThreads threads;
    const std::size_t n = 1 + trial.Pick(6);
    for (std::size_t i = 0; i < n; ++i) {
      RegisterPolledHotkey(&Action, trial.Code(), trial.Mask(), trial.SecondKey());
    }
    for (int scan = 0; scan < 200; ++scan) {
      trial.Events(keys, unused);
      threads.Clear();
      PollHotkeys();
      for (std::int32_t id : threads.Parameters()) {
        const HotkeyRecord& r = Table()[static_cast<std::size_t>(id - 1000001)];
        negative |= r.keyCode < 0;
        modifier |= r.modifierMask != 0;
        second |= r.secondKey != 0;
      }
    }
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(modifier);
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace zt
