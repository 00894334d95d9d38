#pragma once
// Golden screens: the current 80x25 text screen compared cell by cell and attribute by
// attribute with tests/golden/NAME.txt and NAME.attr. On a mismatch the actual screen is
// written beside the expected one (NAME.actual.txt/.attr) and a line diff is printed.
// QB_UPDATE_GOLDEN=1 rewrites the golden files instead (only on purpose).
#include <gtest/gtest.h>

#include <string>

namespace qb::testing {

::testing::AssertionResult matchesGoldenScreen(const std::string& name);

}  // namespace qb::testing

#define EXPECT_GOLDEN_SCREEN(name) EXPECT_TRUE(::qb::testing::matchesGoldenScreen(name))
