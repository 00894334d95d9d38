#include "tides/station_choice.h"

#include <gtest/gtest.h>

#include "tides/private/constituents.h"

namespace qb::tides {
namespace {

TEST(StationTable, EveryNameKnownEveryReferenceAReferenceStation) {
  ASSERT_EQ(stations().size(), 87u);
  std::size_t references = 0;
  for (const Station& s : stations()) {
    EXPECT_EQ(findStation(s.id), &s);
    if (s.subordinate()) {
      const Station* reference = findStation(s.offsets.reference);
      ASSERT_TRUE(reference) << s.id;
      EXPECT_FALSE(reference->subordinate()) << s.id;
      if (s.state == "NH") {
        EXPECT_EQ(reference->id, "8418150") << s.id;  // Portland, Maine
      }
    } else {
      ++references;
      EXPECT_GT(s.meanSeaLevelM, 0.3) << s.id;  // half the smallest range here
      for (const Harmonic& h : s.harmonics)
        EXPECT_TRUE(findConstituent(h.constituent)) << h.constituent;
    }
  }
  EXPECT_EQ(references, 32u);  // 31 of the three states and Portland
  EXPECT_EQ(findStation("9999999"), nullptr);
}

TEST(StationChoice, NearestOfTheWholeTableWithItsDistance) {
  const Station& newport = *findStation("8452660");
  const NearestStation atNewport = nearestStation(newport.latitudeDeg, newport.longitudeDeg);
  EXPECT_EQ(atNewport.station, &newport);
  EXPECT_NEAR(atNewport.distanceKm, 0.0, 1e-9);
  // Westerly, RI (41 22' N, 71 50' W): Westerly, Pawcatuck River is a Connecticut station.
  const NearestStation westerly = nearestStation(41 + 22 / 60.0, -(71 + 50 / 60.0));
  EXPECT_EQ(westerly.station->id, "8455189");
  EXPECT_LT(westerly.distanceKm, maxStationDistanceKm);
  // Concord, NH is far from any.
  EXPECT_GT(nearestStation(43.2, -71.54).distanceKm, 50.0);
  // A degree of latitude: 111.2 km on the mean sphere.
  EXPECT_NEAR(distanceKm(newport.latitudeDeg + 1, newport.longitudeDeg, newport), 111.19, 0.01);
}

}  // namespace
}  // namespace qb::tides
