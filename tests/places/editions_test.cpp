#include "places/editions/editions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace qb {
namespace {

int placeCount(const PlaceDatabase& db) {
  int n = 0;
  for (int r = 0; r < db.regionCount(); ++r) {
    for (int a = 0; a < db.regions[r].areaCount(); ++a) n += db.regions[r].areas[a].placeCount();
  }
  return n;
}

// The place of that name in an area whose name begins with the county's.
const StoredPlace* find(const PlaceDatabase& db, const char* county, const char* name) {
  for (int r = 0; r < db.regionCount(); ++r) {
    for (int a = 0; a < db.regions[r].areaCount(); ++a) {
      const Area& ar = db.regions[r].areas[a];
      if (std::strncmp(ar.name, county, std::strlen(county)) != 0) continue;
      for (int p = 0; p < ar.placeCount(); ++p) {
        if (std::strcmp(ar.places[p].name, name) == 0) return &ar.places[p];
      }
    }
  }
  return nullptr;
}

TEST(Editions, CodesFindTheirStatesAndProfiles) {
  ASSERT_EQ(editions().size(), 4u);
  EXPECT_EQ(&editions()[0].places, &placeDatabase);
  EXPECT_STREQ(findEdition("vt")->profileFileName, "userpro.fil");
  EXPECT_STREQ(findEdition("nh")->places.stateName, "New Hampshire");
  EXPECT_STREQ(findEdition("ct")->places.stateName, "Connecticut");
  EXPECT_STREQ(findEdition("ri")->profileFileName, "userpro-ri.fil");
  EXPECT_EQ(findEdition("VT"), nullptr);
  EXPECT_EQ(findEdition("ma"), nullptr);
}

// Counts of the GNIS records the generator keeps (checked independently against the source).
TEST(Editions, GeneratedTablesHoldTheKeptRecords) {
  EXPECT_EQ(placeCount(placeDatabase), 794);
  EXPECT_EQ(placeCount(nhPlaceDatabase), 971);
  EXPECT_EQ(placeCount(ctPlaceDatabase), 1009);
  EXPECT_EQ(placeCount(riPlaceDatabase), 385);
}

// What the menus, the search and the profile rely on, for every edition.
TEST(Editions, EveryTableFitsTheMenusAndTheBounds) {
  for (const Edition& e : editions()) {
    SCOPED_TRACE(std::string(e.code));
    const PlaceDatabase& db = e.places;
    const StateBounds& b = db.bounds;
    EXPECT_EQ(b.latitudeMin % 100, 0);
    EXPECT_EQ(b.longitudeMax % 100, 0);
    for (int r = 0; r < db.regionCount(); ++r) {
      const Region& region = db.regions[r];
      EXPECT_LE(region.areaCount(), 20) << region.name;
      for (int a = 0; a < region.areaCount(); ++a) {
        const Area& area = region.areas[a];
        EXPECT_GE(area.placeCount(), 1) << area.name;
        EXPECT_LE(area.placeCount(), 23) << area.name;
        EXPECT_EQ(area.timeZone, 5);
        std::set<std::string> names;
        for (int p = 0; p < area.placeCount(); ++p) {
          const StoredPlace& place = area.places[p];
          EXPECT_TRUE(names.insert(place.name).second) << area.name << ": " << place.name;
          EXPECT_LE(std::strlen(place.name), 20u) << place.name;
          EXPECT_NE(place.name[0], '#');
          EXPECT_NE(place.name[0], '-');
          EXPECT_LT(place.latitude % 100, 60);
          EXPECT_LT(place.longitude % 100, 60);
          EXPECT_TRUE(b.latitudeMin <= place.latitude && place.latitude <= b.latitudeMax &&
                      b.longitudeMin <= place.longitude && place.longitude <= b.longitudeMax)
              << place.name;
        }
      }
    }
  }
}

TEST(Editions, AreasAndRegionsAreNamedByTheirLetters) {
  const Region& nhFirst = nhPlaceDatabase.regions[0];
  EXPECT_STREQ(nhFirst.name, "Belknap - Coos");
  EXPECT_STREQ(riPlaceDatabase.regions[0].areas[0].name, "Bristol");  // one part: bare name
  EXPECT_STREQ(riPlaceDatabase.regions[0].areas[1].name, "Kent A-E");
  EXPECT_EQ(nhPlaceDatabase.bounds.latitudeMin, 4200);
  EXPECT_EQ(nhPlaceDatabase.bounds.longitudeMin, 7000);
  EXPECT_EQ(ctPlaceDatabase.bounds.latitudeMax, 4300);
}

// A name held twice in a county keeps the record created first; positions are rounded to the
// nearest minute; long names are abbreviated.
TEST(Editions, DuplicatesLongNamesAndPositionsFollowTheRule) {
  const StoredPlace* pages = find(nhPlaceDatabase, "Merrimack", "Pages Corner");
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->latitude, 4309);  // GNIS 868980 at 43.1498 N, not 871212 at 43.3998 N
  EXPECT_EQ(pages->longitude, 7138);
  const StoredPlace* columbia = find(nhPlaceDatabase, "Coos", "Columbia");
  ASSERT_NE(columbia, nullptr);  // the 1988 record, not the 1990 one at 44.8778 N
  EXPECT_EQ(columbia->latitude, 4451);
  EXPECT_EQ(columbia->longitude, 7133);
  // Rounded from the decimal degrees, not from GNIS's whole seconds: 42.0083333 N (42 00 30)
  // is a hair below half a minute, and 71.4583333 W (71 27 30) likewise.
  const StoredPlace* grants = find(riPlaceDatabase, "Providence", "Grants Mills");
  ASSERT_NE(grants, nullptr);
  EXPECT_EQ(grants->latitude, 4200);
  EXPECT_EQ(grants->longitude, 7125);
  const StoredPlace* silverLake = find(riPlaceDatabase, "Providence", "Silver Lake");
  ASSERT_NE(silverLake, nullptr);
  EXPECT_EQ(silverLake->longitude, 7127);
  EXPECT_NE(find(riPlaceDatabase, "Providence", "East Providence Ctr"), nullptr);
  EXPECT_NE(find(nhPlaceDatabase, "Merrimack", "Concord"), nullptr);  // a 2002 record only
  EXPECT_EQ(find(nhPlaceDatabase, "Rockingham", "Adams Trailer Park"), nullptr);
  EXPECT_NE(find(nhPlaceDatabase, "Rockingham", "Brick School Corner"), nullptr);
  EXPECT_EQ(find(ctPlaceDatabase, "", "Black Point Beach Club"), nullptr);
  EXPECT_EQ(find(ctPlaceDatabase, "", "Childrens Vlg of th"), nullptr);  // left out by name
  EXPECT_EQ(find(ctPlaceDatabase, "", "City of Milford (ba"), nullptr);
}

// An abbreviation is taken only as far as the name needs it, words before digits and cuts.
TEST(Editions, LongNamesKeepWhatFits) {
  EXPECT_NE(find(ctPlaceDatabase, "", "Mansfield Four Cors"), nullptr);
  EXPECT_NE(find(riPlaceDatabase, "", "Tuckertown 4 Cors"), nullptr);  // "Four Cors" is 20
  EXPECT_NE(find(ctPlaceDatabase, "", "Oronoque Hills N"), nullptr);
  EXPECT_NE(find(ctPlaceDatabase, "", "Oronoque Hills S"), nullptr);
}

}  // namespace
}  // namespace qb
