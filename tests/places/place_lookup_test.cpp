#include "places/place_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "places/editions/editions.h"

namespace qb {
namespace {

TEST(LookupPlace, FindsUniqueAndQualifiedNames) {
  struct Case {
    const char* text;
    const char* name;
    int r, a, p;
    DegMin latitude, longitude;
  };
  const Case cases[] = {
      {"Addison", "Addison", 0, 0, 0, 4405, 7318},
      {"  barton ", "Barton", 1, 4, 2, 0, 0},
      {"Mill Village, Orleans H-N", "Mill Village", 1, 5, 9, 4440, 7223},
      {"mill village,essex m-w", "Mill Village", 0, 13, 2, 4430, 7140},
      {"Jericho, Windsor J-N", "Jericho", 2, 9, 1, 0, 0},
      {"Cookville, Corinth", "Cookville, Corinth", 1, 0, 9, 0, 0},
      {"Cookville, Corinth, Orange B-E", "Cookville, Corinth", 1, 0, 9, 0, 0},
      {"Barton, Orleans A-G", "Barton", 1, 4, 2, 0, 0},
      // the county without its letters, where it holds one place of the name
      {"Mill Village, Orleans", "Mill Village", 1, 5, 9, 4440, 7223},
      {"jericho, chittenden", "Jericho", 0, 10, 0, 0, 0},
      // abbreviations either way, and the full GNIS name of a shortened one
      {"St Albans", "Saint Albans", 0, 16, 1, 4449, 7305},
      {"st. albans bay", "Saint Albans Bay", 0, 16, 2, 0, 0},
      {"Saint Johnsbury Center", "St Johnsbury Center", 0, 8, 1, 0, 0},
      {"E Montpelier Center", "East Montpelier Ctr", 2, 0, 12, 4417, 7232},
      {"Mt Holly", "Mount Holly", 1, 9, 3, 0, 0},
      {"Topsham Four Corners", "Topsham Four Crners", 1, 2, 13, 4406, 7213},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlaceLookup found = lookupPlace(placeDatabase, c.text);
    ASSERT_TRUE(found.found) << found.error;
    EXPECT_EQ(found.place.name, c.name);
    EXPECT_EQ(found.regionIndex, c.r);
    EXPECT_EQ(found.areaIndex, c.a);
    EXPECT_EQ(found.placeIndex, c.p);
    EXPECT_EQ(found.place.timeZone, 5);
    if (c.latitude != 0) {
      EXPECT_EQ(found.place.latitude, c.latitude);
      EXPECT_EQ(found.place.longitude, c.longitude);
    }
    EXPECT_TRUE(found.error.empty());
  }
}

TEST(LookupPlace, RefusesWithOneLineListingCandidates) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"Mill Village",
       "place \"Mill Village\" occurs in several areas; give one of: Mill Village, Essex M-W; "
       "Mill Village, Orange F-P; Mill Village, Orleans H-N; Mill Village, Washington L-N"},
      {"Jericho, Grand Isle",
       "no place \"Jericho\" in area \"Grand Isle\"; give one of: Jericho, Chittenden J-R; "
       "Jericho, Windsor J-N"},
      {"Jeriko",  // nearest first
       "unknown place \"Jeriko\"; similar: Jericho, Chittenden J-R; Jericho, Windsor J-N; "
       "Jerusalem, Addison G-P; Jerusalem, Windsor J-N; Jericho Center, Chittenden J-R"},
      {"Montpeleir",  // letters swapped: the nearest first, before the sound-alikes
       "unknown place \"Montpeleir\"; similar: Montpelier, Washington L-N; "
       "Mount Pleasant, Rutland M-R; Montpelier Junction, Washington L-N"},
      {"Mongpelier",  // a slip of the fingers, which no sound code finds
       "unknown place \"Mongpelier\"; similar: Montpelier, Washington L-N"},
      {"Pfister", "unknown place \"Pfister\""},
      {"", "unknown place \"\""},
      {"Two\nLines\r", "unknown place \"Two?Lines?\""},
  };
  for (const Case& c : cases) {
    PlaceLookup found = lookupPlace(placeDatabase, c.text);
    EXPECT_FALSE(found.found) << c.text;
    EXPECT_EQ(found.error, c.error);
    EXPECT_EQ(found.error.find('\n'), std::string::npos);
  }
}

TEST(LookupPlace, SuggestsAtMostEightNearestFirst) {
  const PlaceLookup found = lookupPlace(placeDatabase, "Sout");
  ASSERT_FALSE(found.found);
  const std::string& e = found.error;
  EXPECT_EQ(std::count(e.begin(), e.end(), ';'), 8) << e;  // the message's own and 7 between 8
}

TEST(LookupPlace, FindsTheFullNameOfAShortenedPlaceOfAnotherEdition) {
  const PlaceLookup found = lookupPlace(findEdition("ri")->places, "Tiverton Four Corners");
  ASSERT_TRUE(found.found) << found.error;
  EXPECT_EQ(found.place.name, "Tiverton Four Cors");
}

// The user's own places are found by name beside the database's, with their own zone; a name
// in both is ambiguous, and ", Special" names the special one.
TEST(LookupPlace, FindsSpecialPlaces) {
  SpecialPlaceList specials;
  specials.slots[0] = {"Lake Willoughby", 4443, 7204, 6};
  specials.slots[1] = {"Barton", 4444, 7210, 5};
  specials.count = 2;
  PlaceLookup found = lookupPlace(placeDatabase, "lake willoughby", specials);
  ASSERT_TRUE(found.found) << found.error;
  EXPECT_EQ(found.place.name, "Lake Willoughby");
  EXPECT_EQ(found.place.latitude, 4443);
  EXPECT_EQ(found.place.timeZone, 6);
  EXPECT_EQ(found.areaIndex, placeDatabase.regions[0].areaCount());
  EXPECT_EQ(found.placeIndex, 0);

  found = lookupPlace(placeDatabase, "Barton", specials);
  EXPECT_FALSE(found.found);
  EXPECT_EQ(found.error,
            "place \"Barton\" occurs in several areas; give one of: Barton, Orleans A-G; "
            "Barton, Special");
  found = lookupPlace(placeDatabase, "Barton, Special", specials);
  ASSERT_TRUE(found.found) << found.error;
  EXPECT_EQ(found.place.latitude, 4444);
  EXPECT_EQ(found.placeIndex, 1);
  EXPECT_FALSE(lookupPlace(placeDatabase, "Lake Willoughby").found);
}

}  // namespace
}  // namespace qb
