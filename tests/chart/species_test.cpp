#include "chart/private/species.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

int indexOf(const std::string& name) {
  for (int s = 0; s < speciesCount; ++s)
    if (name == speciesSeasonTable[s].name) return s;
  return -1;
}

TEST(SpeciesLevel, FollowsTheSegmentBeforeTheFirstPointAtOrAfterT) {
  struct Case {
    const char* species;
    int T;
    int expected;
  } cases[] = {
      {"Catfish", 2, 2},    // 2 + (2 * 1) / 4, truncated
      {"Catfish", 97, 26},  // a point's own day still uses the segment before it
      {"Catfish", 98, 26},  // 25 + (1 * 6) / 4
      {"Crappie", 60, 84},  // 10 + (23 * 13) / 4 = 10 + 74
      {"Trout", 180, 0},    // 90 + (135 * -3) / 4 = -11: never below 0
      {"Trout", 302, 67},   // 0 + (3 * 90) / 4
      {"Walleye", 152, 2},  // three points at day 151: the last of them applies
      {"Walleye", 300, 2},       {"Walleye", 304, 3},  // 2 + (4 * 1) / 4
      {"Striped Bass", 100, 30},                       // 80 + (100 * -2) / 4
      {"Striped Bass", 366, 90},                       // past day 365: the last point
      {"Catfish", 367, 2},       {"Largemouth Bass", 366, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(speciesLevel(indexOf(c.species), c.T), c.expected) << c.species << " T=" << c.T;
}

TEST(SpeciesRanking, HighestFirstAndTiesInTableOrder) {
  auto ranked = rankSpecies(366);  // everyone at their year-end levels, three of them at 2
  std::vector<std::string> names;
  for (const auto& r : ranked) names.push_back(r.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Striped Bass", "Trout", "Walleye", "Crappie",
                                      "Largemouth Bass", "Catfish", "Sunfish", "White Bass"}));
  for (int r = 0; r + 1 < speciesCount; ++r) EXPECT_GE(ranked[r].level, ranked[r + 1].level);
}

}  // namespace
}  // namespace qb
