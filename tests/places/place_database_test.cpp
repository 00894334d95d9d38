/*
 * Checks the built-in place table and the calls that read it. Region, area and place are three
 * indexes into stored order, which the expected counts and a few telling places pin down.
 * Coordinates are whole numbers, degrees times 100 plus minutes, so 4405 is 44 degrees 5 minutes,
 * and longitude grows westward. Later tests cover the area index just past a region's areas, which
 * stands for the special places, then the state's bounds, and resolvePlace, which turns a
 * selection and the special list into a name, position and time zone.
 */
#include "places/place_database.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace qb {
namespace {

// One row of the expected table. Regions 1 and 2 have fewer than 20 areas, so the tail of their
// rows is zeroed and has null names; a loop over them must stop at areaCounts and not at 20.
struct AreaCount {
  const char* name;
  int places;
};

// Every area in stored order with its place count.
const AreaCount expectedAreas[3][20] = {
    {{"Addison A-F", 20},    {"Addison G-P", 22},    {"Addison R-W", 22},    {"Bennington A-M", 20},
     {"Bennington N-R", 14}, {"Bennington S-W", 13}, {"Caledonia B-G", 19},  {"Caledonia H-R", 23},
     {"Caledonia S-W", 20},  {"Chittenden B-H", 19}, {"Chittenden J-R", 17}, {"Chittenden S-W", 17},
     {"Essex A-L", 22},      {"Essex M-W", 14},      {"Franklin B-E", 18},   {"Franklin F-O", 23},
     {"Franklin R-W", 21},   {"Grand Isle", 13},     {"Lamoille B-L", 17},   {"Lamoille M-W", 16}},
    {{"Orange B-E", 21},
     {"Orange F-P", 15},
     {"Orange R-T", 15},
     {"Orange U-W", 16},
     {"Orleans A-G", 20},
     {"Orleans H-N", 17},
     {"Orleans O-W", 13},
     {"Rutland A-C", 23},
     {"Rutland D-I", 19},
     {"Rutland M-R", 20},
     {"Rutland S-W", 18}},
    {{"Washington A-K", 19},
     {"Washington L-N", 17},
     {"Washington P-W", 20},
     {"Windham A-G", 20},
     {"Windham H-R", 20},
     {"Windham S-V", 12},
     {"Windham W-W", 19},
     {"Windsor A-C", 20},
     {"Windsor D-H", 21},
     {"Windsor J-N", 20},
     {"Windsor P-S", 17},
     {"Windsor S-W", 22}},
};

TEST(PlaceDatabase, RegionsAreasAndCountsInStoredOrder) {
  EXPECT_STREQ(placeDatabase.stateName, "Vermont");
  // Asserted, as the area count below is, because the loops index by the expected numbers and
  // would run past the stored data if it held fewer.
  ASSERT_EQ(placeDatabase.regionCount(), 3);
  const char* regionNames[] = {"Addison - Lamoille", "Orange - Rutland", "Washington - Windsor"};
  const int areaCounts[] = {20, 11, 12};
  int areas = 0, places = 0;
  for (int r = 0; r < 3; ++r) {
    EXPECT_STREQ(placeDatabase.regions[r].name, regionNames[r]);
    ASSERT_EQ(placeDatabase.regions[r].areaCount(), areaCounts[r]);
    // The total runs on across regions while a restarts, so it ends at 20 + 11 + 12 = 43.
    for (int a = 0; a < areaCounts[r]; ++a, ++areas) {
      SCOPED_TRACE(expectedAreas[r][a].name);
      EXPECT_STREQ(placeDatabase.areaAt(r, a).name, expectedAreas[r][a].name);
      EXPECT_EQ(placeDatabase.areaAt(r, a).placeCount(), expectedAreas[r][a].places);
      EXPECT_EQ(placeDatabase.areaAt(r, a).timeZone, 5);
      places += placeDatabase.areaAt(r, a).placeCount();
    }
  }
  EXPECT_EQ(areas, 43);
  EXPECT_EQ(places, 794);
}

TEST(PlaceDatabase, StoredDataKeepsItsInvariants) {
  for (int r = 0; r < placeDatabase.regionCount(); ++r) {
    EXPECT_LE(placeDatabase.regions[r].areaCount(), 22);
    for (int a = 0; a < placeDatabase.regions[r].areaCount(); ++a) {
      const Area& area = placeDatabase.areaAt(r, a);
      EXPECT_LE(area.placeCount(), 23);
      // A new set for each area: a name may occur in several areas, as Mill Village does, but only
      // once within one, so that name and area together pick a single place.
      std::set<std::string> names;
      for (int p = 0; p < area.placeCount(); ++p) {
        const StoredPlace& place = area.places[p];
        SCOPED_TRACE(std::string(area.name) + ": " + place.name);
        EXPECT_GT(std::strlen(place.name), 0u);
        EXPECT_LE(std::strlen(place.name), 19u);
        EXPECT_NE(place.name[0], '#');
        EXPECT_NE(place.name[0], '-');
        EXPECT_TRUE(isInsideState(placeDatabase, place.latitude, place.longitude));
        // The last two digits are minutes, so 4359 is followed by 4400. A value such as 4360 would
        // pass a plain range check and still be malformed.
        EXPECT_LT(place.latitude % 100, 60);
        EXPECT_LT(place.longitude % 100, 60);
        EXPECT_TRUE(names.insert(place.name).second) << "repeated within its area";
      }
    }
  }
}

TEST(PlaceDatabase, TellingPlacesAndExtremes) {
  struct Case {
    int r, a, p;
    const char* name;
    DegMin latitude, longitude;
  };
  // Mill Village stands in four areas at four positions, so a wrong area index shows up in the
  // coordinates even where the name still matches.
  const Case cases[] = {
      {0, 0, 0, "Addison", 4405, 7318},        {0, 13, 5, "Norton", 4501, 7148},
      {2, 4, 13, "Packer Corner", 4244, 7239}, {0, 12, 1, "Beecher Falls", 4500, 7131},
      {0, 0, 7, "Chimney Point", 4402, 7325},  {0, 13, 2, "Mill Village", 4430, 7140},
      {1, 1, 4, "Mill Village", 4358, 7218},   {1, 5, 9, "Mill Village", 4440, 7223},
      {2, 1, 6, "Mill Village", 4420, 7245},   {0, 8, 1, "St Johnsbury Center", 4427, 7201},
  };
  for (const Case& c : cases) {
    const StoredPlace& place = placeDatabase.placeAt(c.r, c.a, c.p);
    EXPECT_STREQ(place.name, c.name);
    EXPECT_EQ(place.latitude, c.latitude) << c.name;
    EXPECT_EQ(place.longitude, c.longitude) << c.name;
  }
  // Norton, Morses Line and East Richford share the northern edge; Packer Corner and South
  // Vernon the southern; Beecher Falls alone is easternmost and Chimney Point westernmost.
  std::multiset<std::string> north, south, east, west;
  for (int r = 0; r < placeDatabase.regionCount(); ++r)
    for (int a = 0; a < placeDatabase.regions[r].areaCount(); ++a)
      for (int p = 0; p < placeDatabase.areaAt(r, a).placeCount(); ++p) {
        const StoredPlace& place = placeDatabase.placeAt(r, a, p);
        // Each limit is the extreme value itself: Norton at 4501 counts as north, Beecher Falls at
        // 4500 does not. A multiset keeps repeats, so a second place of the same name beyond a
        // limit would fail the comparison.
        if (place.latitude >= 4501) north.insert(place.name);
        if (place.latitude <= 4244) south.insert(place.name);
        if (place.longitude <= 7131) east.insert(place.name);
        if (place.longitude >= 7325) west.insert(place.name);
      }
  EXPECT_EQ(north, (std::multiset<std::string>{"East Richford", "Morses Line", "Norton"}));
  EXPECT_EQ(south, (std::multiset<std::string>{"Packer Corner", "South Vernon"}));
  EXPECT_EQ(east, (std::multiset<std::string>{"Beecher Falls"}));
  EXPECT_EQ(west, (std::multiset<std::string>{"Chimney Point"}));
}

// The special index is the region's own area count and so differs by region: 11 is special in
// region 1 but an ordinary area in region 2.
TEST(PlaceDatabase, SpecialAreaIsOnePastEachRegionsAreas) {
  EXPECT_TRUE(isSpecialArea(placeDatabase, 0, 20));
  EXPECT_TRUE(isSpecialArea(placeDatabase, 1, 11));
  EXPECT_TRUE(isSpecialArea(placeDatabase, 2, 12));
  EXPECT_FALSE(isSpecialArea(placeDatabase, 0, 19));
  EXPECT_FALSE(isSpecialArea(placeDatabase, 1, 12));
  EXPECT_FALSE(isSpecialArea(placeDatabase, 2, 11));
}

// Each refused point lies one minute past a single edge with its other coordinate within bounds,
// so a failure tells which edge is wrong. Minutes wrap at 60: one below 7100 is 7059, and one
// below 4200 is 4159.
TEST(PlaceDatabase, InsideStateIncludesItsEdges) {
  EXPECT_TRUE(isInsideState(placeDatabase, 4600, 7400));
  EXPECT_TRUE(isInsideState(placeDatabase, 4200, 7100));
  EXPECT_FALSE(isInsideState(placeDatabase, 4601, 7300));
  EXPECT_FALSE(isInsideState(placeDatabase, 4500, 7059));
  EXPECT_FALSE(isInsideState(placeDatabase, 4159, 7300));
  EXPECT_FALSE(isInsideState(placeDatabase, 4500, 7401));
}

TEST(ResolvePlace, DatabasePlaceTakesItsAreasZone) {
  const SpecialPlaceList none;
  ResolvedPlace r = resolvePlace(placeDatabase, {0, 0, 0}, none);
  EXPECT_EQ(r.place.name, "Addison");
  EXPECT_EQ(r.areaName, "Addison A-F");
  EXPECT_EQ(r.place.latitude, 4405);
  EXPECT_EQ(r.place.longitude, 7318);
  EXPECT_EQ(r.place.timeZone, 5);

  // Three different indexes, so that mixing up region, area and place would show, which 0, 0, 0
  // cannot do.
  r = resolvePlace(placeDatabase, {1, 4, 2}, none);
  EXPECT_EQ(r.place.name, "Barton");
  EXPECT_EQ(r.areaName, "Orleans A-G");
}

TEST(ResolvePlace, SpecialPlaceBringsItsOwnZone) {
  SpecialPlaceList specials;
  specials.slots[0] = {"Lake Spot", 4405, 7230, 5};
  specials.slots[1] = {"Bass Cove", 4358, 7302, 10};
  specials.count = 2;
  // Region 2 has areas 0 to 11, so area 12 means the special list and the last index picks
  // slots[1]. Its zone 10 differs from the 5 of the stored areas, which shows where the zone came
  // from.
  const ResolvedPlace r = resolvePlace(placeDatabase, {2, 12, 1}, specials);
  EXPECT_EQ(r.areaName, "'Special' Places");
  EXPECT_EQ(r.place.name, "Bass Cove");
  EXPECT_EQ(r.place.latitude, 4358);
  EXPECT_EQ(r.place.longitude, 7302);
  EXPECT_EQ(r.place.timeZone, 10);
}

}  // namespace
}  // namespace qb
