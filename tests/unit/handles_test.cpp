// The handle owners: each handle is closed exactly once, however its owner is moved, reset or
// emptied, and failure values are never closed. The program's kernel handles go through the
// bound CloseHandle and FindClose, so the test sees every close.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/handles.h"
#include "runtime/api.h"
#include "runtime/bound_handles.h"
#include "tests/support/call_sequence.h"

using namespace zt;

namespace {

HANDLE Fake(int n) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(n * 0x10)); }

template <typename Owner, auto& Close>
void ExpectEachClosedOnce() {
  test::CallSequence calls;
  calls.Answer<Close>(TRUE);
  const std::string close = Close.Entry().function;
  auto closed = [&](std::initializer_list<int> handles) {
    std::vector<test::Call> table;
    for (int n : handles) table.push_back({close, {Fake(n)}});
    return table;
  };
  {
    Owner first(Fake(1));
    Owner second(std::move(first));
    EXPECT_FALSE(first.valid());
    Owner third(Fake(2));
    third = std::move(second);  // 2 is closed, 1 lives on in third
    EXPECT_TRUE(calls.Are(closed({2})));
    third = std::move(third);
    Owner failed(INVALID_HANDLE_VALUE), none(nullptr), empty;
    EXPECT_FALSE(failed || none || empty);
    EXPECT_EQ(Owner(Fake(3)).release(), Fake(3));  // given up, not closed
    Owner replaced(Fake(4));
    replaced.reset(Fake(5));
    replaced.reset();
    EXPECT_TRUE(calls.Are(closed({2, 4, 5})));
  }
  EXPECT_TRUE(calls.Are(closed({2, 4, 5, 1})));
}

}  // namespace

TEST(Handles, KernelAndFindHandlesCloseOnceThroughTheBoundFunctions) {
  {
    SCOPED_TRACE("kernel handle");
    ExpectEachClosedOnce<BoundKernelHandle, api::CloseHandle>();
  }
  {
    SCOPED_TRACE("find handle");
    ExpectEachClosedOnce<BoundFindHandle, api::FindClose>();
  }
  EXPECT_EQ(BoundFindHandle().get(), INVALID_HANDLE_VALUE);  // what FindFirstFile's callers test for
}

TEST(Handles, GdiObjectsAreDeletedOnceAndSelectionsPutTheOldObjectBack) {
  MemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HGDIOBJ oldPen = GetCurrentObject(dc.get(), OBJ_PEN);
  HPEN kept = nullptr;
  HBRUSH moved = nullptr;
  {
    Pen pen(CreatePen(PS_SOLID, 3, RGB(1, 2, 3)));
    ASSERT_TRUE(pen);
    {
      Selection selected(dc.get(), pen.get());
      Selection later(std::move(selected));
      EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), oldPen);
    Selection nothing(dc.get(), nullptr);  // selects nothing, and puts nothing back
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), oldPen);

    Brush first(CreateSolidBrush(RGB(4, 5, 6)));
    moved = first.get();
    Brush second = std::move(first);
    kept = Pen(CreatePen(PS_SOLID, 1, 0)).release();
    EXPECT_EQ(GetObjectType(moved), static_cast<DWORD>(OBJ_BRUSH));
  }
  EXPECT_EQ(GetObjectType(moved), 0u) << "the moved brush was not deleted";
  EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_PEN)) << "a released pen was deleted";
  DeleteObject(kept);
}
