#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // A filter that names no case (a case renamed, a group mistyped) would pass having run
  // nothing.
  if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no test case matches the filter \"%s\"\n", testing::GTEST_FLAG(filter).c_str());
    return 1;
  }
  return result;
}
