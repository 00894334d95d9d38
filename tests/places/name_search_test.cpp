#include "places/name_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qb {
namespace {

std::vector<std::string> shown(const SearchResult& result) {
  std::vector<std::string> items;
  for (const SearchCandidate& c : result.candidates) items.push_back(searchResultItem(c));
  return items;
}

TEST(SoundexCode, GroupsRunsAndFill) {
  struct Case {
    const char* text;
    const char* code;
  };
  const Case cases[] = {
      {"Barton", "B635"},
      {"barton", "B635"},
      {"Jeriko", "J620"},
      {"Mill Village", "M414"},
      {"West", "W230"},
      {"South", "S300"},
      {"Stowe", "S300"},
      {"Pfister", "P236"},
      {"Ashcraft", "A226"},  // H between two letters of one group lets the second count
      {"Tymczak", "T522"},
      {"Lee", "L000"},
      {" Barton", " 163"},
      {"....................", ".000"},
      {"123456789012345678901234567890", "1000"},  // 30 characters: still coded
  };
  for (const Case& c : cases) EXPECT_EQ(soundexCode(c.text), c.code) << c.text;
  EXPECT_EQ(soundexCode(""), "");
  EXPECT_EQ(soundexCode(std::string(31, 'B')), "");
}

TEST(SoundexMatches, CodeDigitsArePrefixOfNamesCode) {
  EXPECT_TRUE(soundexMatches("Barton", "B600"));
  EXPECT_TRUE(soundexMatches("Bartonsville", "B635"));
  EXPECT_TRUE(soundexMatches("Beartown", "B635"));
  EXPECT_FALSE(soundexMatches("Barnet", "B635"));
  EXPECT_FALSE(soundexMatches("Parton", "B635"));
  EXPECT_TRUE(soundexMatches("Barnet", "B000"));
  // Leading non-letters of a stored name are skipped; a code's non-letter start matches none.
  EXPECT_TRUE(soundexMatches(" 'Barton", "B635"));
  EXPECT_FALSE(soundexMatches("Barton", " 163"));
  EXPECT_FALSE(soundexMatches("...", ".000"));
  EXPECT_FALSE(soundexMatches("Barton", ""));
}

TEST(SearchPlaces, SmallResultsComeInDatabaseOrder) {
  EXPECT_EQ(shown(searchPlaces(placeDatabase, "Barton")),
            (std::vector<std::string>{"Beartown, Bennington A-M", "Barton, Orleans A-G",
                                      "Bartonsville, Windham A-G"}));
  EXPECT_EQ(shown(searchPlaces(placeDatabase, "barton")),
            shown(searchPlaces(placeDatabase, "Barton")));
  EXPECT_EQ(shown(searchPlaces(placeDatabase, "Jeriko")),
            (std::vector<std::string>{"Jerusalem, Addison G-P", "Jericho, Chittenden J-R",
                                      "Jericho Center, Chittenden J-R", "Jericho, Windsor J-N",
                                      "Jerusalem, Windsor J-N"}));
  EXPECT_EQ(shown(searchPlaces(placeDatabase, "Mill Village")),
            (std::vector<std::string>{"Mill Village, Essex M-W", "Melville Landing, Franklin F-O",
                                      "Mill Village, Orange F-P", "Mill Village, Orleans H-N",
                                      "Mill Village, Washington L-N"}));
  SearchResult barton = searchPlaces(placeDatabase, "Barton");
  EXPECT_FALSE(barton.more);
  EXPECT_EQ(barton.candidates[1].regionIndex, 1);
  EXPECT_EQ(barton.candidates[1].areaIndex, 4);
  EXPECT_EQ(barton.candidates[1].placeIndex, 2);
}

TEST(SearchPlaces, LongResultsKeepTheLast23) {
  SearchResult west = searchPlaces(placeDatabase, "West");
  ASSERT_EQ(west.candidates.size(), 23u);
  EXPECT_TRUE(west.more);
  EXPECT_EQ(searchResultItem(west.candidates.front()), "West Castleton, Rutland S-W");
  EXPECT_EQ(searchResultItem(west.candidates.back()), "Weston, Windsor S-W");

  SearchResult south = searchPlaces(placeDatabase, "South");
  ASSERT_EQ(south.candidates.size(), 23u);
  EXPECT_TRUE(south.more);
  for (const SearchCandidate& c : south.candidates) {
    EXPECT_EQ(std::string(c.name).substr(0, 5), "South") << c.name;
  }
}

TEST(SearchPlaces, NarrowingStopsPartWayThroughAWalk) {
  // The walk at position 1 removes non-"St" names from the front until 23 remain, so the later
  // South names, from South Newfane on, are never compared and stay.
  SearchResult stowe = searchPlaces(placeDatabase, "Stowe");
  EXPECT_FALSE(stowe.more);
  std::vector<std::string> names;
  for (const SearchCandidate& c : stowe.candidates) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Starksboro",
                                             "Stamford",
                                             "St Johnsbury Center",
                                             "Stannard",
                                             "Starr Farm Beach",
                                             "Stevensville",
                                             "Stevens",
                                             "Stowe",
                                             "Stowe Fork",
                                             "Strafford",
                                             "Stevens Mills",
                                             "Stacy Crossroads",
                                             "South Newfane",
                                             "South Vernon",
                                             "South Wardsboro",
                                             "South Windham",
                                             "Stratton",
                                             "Sheddsville",
                                             "South Pomfret",
                                             "South Reading",
                                             "South Royalton",
                                             "South Woodstock",
                                             "Stockbridge"}));
}

// Abbreviations stand for their words either way: typed short, the full name is found, and
// typed in full, the short one.
TEST(SearchPlaces, AbbreviationsMatchTheirWordsBothWays) {
  const auto finds = [](const char* typed, const std::string& item) {
    const std::vector<std::string> items = shown(searchPlaces(placeDatabase, typed));
    return std::find(items.begin(), items.end(), item) != items.end();
  };
  EXPECT_TRUE(finds("St Albans", "Saint Albans, Franklin R-W"));
  EXPECT_TRUE(finds("st. albans bay", "Saint Albans Bay, Franklin R-W"));
  EXPECT_TRUE(finds("Saint Johnsbury Center", "St Johnsbury Center, Caledonia S-W"));
  EXPECT_TRUE(finds("Mt Holly", "Mount Holly, Rutland M-R"));
  EXPECT_TRUE(finds("E Montpelier Center", "East Montpelier Ctr, Washington A-K"));
  EXPECT_FALSE(finds("Stalbans", "Saint Albans, Franklin R-W"));  // a word, not letters
}

TEST(SearchPlaces, NothingSimilar) {
  for (const char* text : {"Pfister", "                    ", "....................", " Barton", "",
                           "~!@#$%^&*()_+{}|:<>?"}) {
    SearchResult result = searchPlaces(placeDatabase, text);
    EXPECT_TRUE(result.candidates.empty()) << '"' << text << '"';
    EXPECT_FALSE(result.more);
  }
}

}  // namespace
}  // namespace qb
