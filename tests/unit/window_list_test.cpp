#include "lookup/window_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/api.h"
#include "tests/support/win_test.h"
#include "tests/unit/own_window.h"

namespace {

using zt::WindowRecord;

class AccumulatorEnvironment : public testing::Environment {
 public:
  void SetUp() override { zt::CreateWindowAccumulator(); }
  void TearDown() override { zt::ReleaseWindowAccumulator(); }
};
// Registering from a static initialiser gets the environment in place before the tests run.
// Googletest takes ownership and deletes the object, so nothing here frees it.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new AccumulatorEnvironment);

using zt::test::OwnWindow;

// The process id keeps the names apart from those of another copy of the tests running at the same
// time.
std::string Unique(const std::string& base) { return base + std::to_string(GetCurrentProcessId()); }

// The checks are EXPECTs because a failing ASSERT needs a function that returns void; the records
// come back even when a check fails.
std::vector<WindowRecord> List() {
  std::vector<WindowRecord> records;
  const std::int32_t count = zt::ListVisibleWindows(records);
  EXPECT_EQ(count, static_cast<std::int32_t>(records.size()));
  EXPECT_TRUE(zt::WindowAccumulator()->empty());
  return records;
}

// The result points into the caller's vector and is good only until that vector changes or goes
// away. With a temporary List() it may only be compared within the same expression.
const WindowRecord* Find(const std::vector<WindowRecord>& records, HWND w) {
  for (const WindowRecord& r : records) {
    if (r.handle == w) return &r;
  }
  return nullptr;
}

// Returning TRUE keeps the enumeration going; FALSE would end it at the first window.
BOOL CALLBACK CollectVisible(HWND w, LPARAM lp) {
  if (IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

std::vector<HWND> VisibleTopLevelByHand() {
  std::vector<HWND> out;
  EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&out));
  return out;
}

TEST(WindowList, ListsVisibleTopLevelWindowsOnly) {
  OwnWindow shown(Unique("ZtListShown"), "提示 shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  OwnWindow hidden(Unique("ZtListHidden"), "hidden", WS_OVERLAPPEDWINDOW);
  // Visible, but a child of the first window: it must stay out of the list because it is not
  // top-level, not because it is hidden.
  OwnWindow child(Unique("ZtListChild"), "child", WS_CHILD | WS_VISIBLE, shown.get());
  OwnWindow untitled(Unique("ZtListEmpty"), "", WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(shown.get() && hidden.get() && child.get() && untitled.get());

  const std::vector<WindowRecord> records = List();
  const WindowRecord* r = Find(records, shown.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->processId, GetCurrentProcessId());
  EXPECT_EQ(r->threadId, GetCurrentThreadId());
  EXPECT_EQ(r->className, Unique("ZtListShown"));
  EXPECT_EQ(r->title, "提示 shown");
  const WindowRecord* e = Find(records, untitled.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->title, "");
  EXPECT_EQ(Find(records, hidden.get()), nullptr);
  EXPECT_EQ(Find(records, child.get()), nullptr);
  // Judged on this process's windows: another program's (tests run side by side) may be hidden
  // or closed by the time its record is looked at.
  for (const WindowRecord& w : records) {
    if (w.processId != GetCurrentProcessId()) continue;
    EXPECT_TRUE(IsWindowVisible(w.handle)) << w.className;
    // GA_PARENT gives the desktop for a top-level window even if it has an owner, where GetParent
    // would give the owner.
    EXPECT_EQ(GetAncestor(w.handle, GA_PARENT), GetDesktopWindow()) << w.className;
  }

  ShowWindow(hidden.get(), SW_SHOWNA);
  // The same handle appears once shown, so visibility is read afresh on each call.
  EXPECT_NE(Find(List(), hidden.get()), nullptr);
}

TEST(WindowList, LongTitlesAndClassNamesAreCutTo254Bytes) {
  const std::string longClass = Unique("ZtLong") + std::string(240, 'c');  // over 254, within 256
  const std::string longTitle(300, 't');
  OwnWindow w(longClass, longTitle, WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(w.get());
  ASSERT_EQ(zt::test::ClassOf(w.get()), longClass);
  // Two-byte characters, cut somewhere among them.
  std::string wide;
  while (wide.size() < 300) wide += "提示";
  OwnWindow v(Unique("ZtWide"), wide, WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(v.get());

  const std::vector<WindowRecord> records = List();
  const WindowRecord* r = Find(records, w.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->title, longTitle.substr(0, 254));
  EXPECT_EQ(r->className, longClass.substr(0, 254));
  const WindowRecord* rv = Find(records, v.get());
  ASSERT_NE(rv, nullptr);
  // The exact cut is left open by up to one two-byte character. The comparison below then requires
  // what remains to be an unchanged beginning of the title, with no altered character at the cut.
  EXPECT_LE(rv->title.size(), 254u);
  EXPECT_GE(rv->title.size(), 252u);
  EXPECT_EQ(rv->title, wide.substr(0, rv->title.size()));
}

// A text the system does not write (the window went away between the walk and the read)
// leaves the buffer as it was: 256 spaces.
int WINAPI WritesNothing(HWND, LPSTR, int) { return 0; }

TEST(WindowList, TextsTheSystemDoesNotWriteAre256Spaces) {
  OwnWindow w(Unique("ZtUnread"), "unread", WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(w.get());
  std::vector<WindowRecord> records;
  {
    zt::ScopedOverride title(zt::api::GetWindowTextA, &WritesNothing);
    zt::ScopedOverride className(zt::api::GetClassNameA, &WritesNothing);
    records = List();
  }
  const WindowRecord* r = Find(records, w.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->title, std::string(256, ' '));
  EXPECT_EQ(r->className, std::string(256, ' '));
}

TEST(WindowList, EachCallGivesAFreshCompleteList) {
  auto first = std::make_unique<OwnWindow>(Unique("ZtListFirst"), "first", WS_POPUP | WS_VISIBLE);
  OwnWindow second(Unique("ZtListSecond"), "second", WS_POPUP | WS_VISIBLE);
  const HWND firstHandle = first->get();
  std::vector<WindowRecord> records = List();
  ASSERT_NE(Find(records, firstHandle), nullptr);
  ASSERT_NE(Find(records, second.get()), nullptr);

  first.reset();
  // A planted record with a made-up handle. List() would start from an empty vector, so the
  // listing is called directly here to show that old records are replaced, not added to.
  records.push_back({reinterpret_cast<HWND>(0x1234), 1, 2, "stale", "stale"});
  const std::int32_t count = zt::ListVisibleWindows(records);
  ASSERT_EQ(count, static_cast<std::int32_t>(records.size()));
  EXPECT_EQ(Find(records, firstHandle), nullptr);
  EXPECT_EQ(Find(records, reinterpret_cast<HWND>(0x1234)), nullptr);
  EXPECT_NE(Find(records, second.get()), nullptr);
  EXPECT_TRUE(zt::WindowAccumulator()->empty());
}

TEST(WindowList, RecordsComeInEnumerationOrder) {
  OwnWindow a(Unique("ZtOrderA"), "a", WS_POPUP | WS_VISIBLE);
  OwnWindow b(Unique("ZtOrderB"), "b", WS_POPUP | WS_VISIBLE);
  // Other programs may open or close windows meanwhile; agree with a walk on either side.
  std::vector<HWND> listed;
  // A round counts only if the walks before and after the listing both agree with it; a window
  // opened, closed or restacked in between makes the round fail and be repeated.
  ASSERT_TRUE(zt::test::WaitUntil([&] {
    const std::vector<HWND> before = VisibleTopLevelByHand();
    listed.clear();
    for (const WindowRecord& r : List()) listed.push_back(r.handle);
    return before == listed && VisibleTopLevelByHand() == listed;
  }));
  EXPECT_GE(listed.size(), 2u);
}

// Before start-up makes the accumulator and after shut-down lets it go.
TEST(WindowList, WithoutTheAccumulatorListsNothingAndKeepsTheCallersRecords) {
  OwnWindow shown(Unique("ZtListLate"), "late", WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(shown.get());
  zt::ReleaseWindowAccumulator();
  std::vector<WindowRecord> records{{reinterpret_cast<HWND>(0x1234), 1, 2, "kept", "kept"}};
  const std::int32_t count = zt::ListVisibleWindows(records);
  // Made again before the checks: a failing ASSERT leaves the test at once, and the tests that
  // follow need the accumulator.
  zt::CreateWindowAccumulator();
  EXPECT_EQ(count, 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].handle, reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(records[0].title, "kept");
}

}  // namespace
