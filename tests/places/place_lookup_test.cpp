#include "places/place_lookup.h"

#include <gtest/gtest.h>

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
      {"Jeriko",
       "unknown place \"Jeriko\"; similar: Jerusalem, Addison G-P; Jericho, Chittenden J-R; "
       "Jericho Center, Chittenden J-R; Jericho, Windsor J-N; Jerusalem, Windsor J-N"},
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

}  // namespace
}  // namespace qb
