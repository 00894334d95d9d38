#include "places/private/name_words.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Whole words only, a dot after one allowed, any case; every other character stays, blanks
// and the search field's dots included.
TEST(ExpandedName, WritesOutAbbreviatedWordsOnly) {
  const struct {
    const char* name;
    const char* expanded;
  } cases[] = {
      {"St Albans", "Saint Albans"},
      {"st. albans bay", "Saint albans bay"},
      {"East St Johnsbury", "East Saint Johnsbury"},
      {"  N  Troy ", "  North  Troy "},
      {"E Montpelier Ctr", "East Montpelier Center"},
      {"Mt.Holly", "Mt.Holly"},
      {"Stowe", "Stowe"},
      {"W", "West"},
      {"....................", "...................."},
      {"Pt Jct Vlg Ft S", "Point Junction Village Fort South"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(expandedName(c.name), c.expanded) << c.name;
}

}  // namespace
}  // namespace qb
