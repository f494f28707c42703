#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/win_test.h"

namespace {

// The screen at the run's first failed assertion, while the windows the case made still
// stand, into the file a desk names (scripts/wine-desk), which keeps it as a PNG.
class FailureShot : public testing::EmptyTestEventListener {
 public:
  explicit FailureShot(const char* path) : path_(path) {}
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (taken_ || !result.failed()) return;
    taken_ = true;
    const zt::test::Capture screen = zt::test::CaptureWindow(GetDesktopWindow());
    if (screen.width > 0) zt::test::SaveBmp(screen, path_);
  }

 private:
  std::string path_;
  bool taken_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (const char* shot = std::getenv("ZT_FAILED_SHOT"); shot && *shot) {
    testing::UnitTest::GetInstance()->listeners().Append(new FailureShot(shot));
  }
  const int result = RUN_ALL_TESTS();
  // A group of cases that ctest runs as a test of its own (zt_add_test's CASES, through
  // GTEST_FILTER) and that names no case (one renamed, a group mistyped) would pass having run
  // nothing. A filter on the command line may match nothing: the display-scale script asks
  // every program for every scale.
  const char* group = std::getenv("GTEST_FILTER");
  if (group && *group && testing::GTEST_FLAG(filter) == group &&
      testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no test case matches the filter \"%s\"\n", testing::GTEST_FLAG(filter).c_str());
    return 1;
  }
  return result;
}
