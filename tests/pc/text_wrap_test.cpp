#include "pc/text_wrap.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

using Lines = std::vector<std::string>;

TEST(TextWrap, WordsFillLinesAndALongWordIsCut) {
  EXPECT_EQ(wrapWords("Please enlarge the terminal", 10),
            (Lines{"Please", "enlarge", "the", "terminal"}));
  EXPECT_EQ(wrapWords("a bb ccc", 6), (Lines{"a bb", "ccc"}));
  EXPECT_EQ(wrapWords("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));
  EXPECT_EQ(wrapWords("x", 0), Lines{});
}

// A wrapped line goes on one deeper than its own indent; a line that fits, or a blank one,
// stays as it is.
TEST(TextWrap, LongLinesGoOnIndented) {
  const Lines panel = {"Sat May 21  ***", " 04:42-06:00 100.0",
                       "  peak 05:18 sunset, moon overhead", ""};
  EXPECT_EQ(wrapIndented(panel, 19), (Lines{"Sat May 21  ***", " 04:42-06:00 100.0", "  peak 05:18",
                                            "   sunset, moon", "   overhead", ""}));
  EXPECT_EQ(wrapIndented(panel, 40), panel);
  EXPECT_EQ(wrapIndented({"      deep indent here"}, 8),
            (Lines{"   deep", "    inde", "    nt", "    here"}));
}

}  // namespace
}  // namespace pc
