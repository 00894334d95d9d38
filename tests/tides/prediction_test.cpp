#include "tides/prediction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pc/dos_time.h"
#include "tides/station_choice.h"

namespace qb::tides {
namespace {

std::int64_t utc(int year, int month, int day, int hour = 0, int minute = 0) {
  return pc::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

// NOAA's own published high waters at Newport (feet above MHHW, which is 3.852 ft above
// MLLW there; in EDT), as Rhode Island's coastal agencies printed them for the king tides of
// October 2016 and May 2017 (reference/README.md): each to the minute and within 0.02 ft where
// the heights were printed to the hundredth.
TEST(TidePrediction, NoaasPublishedHighWatersAtNewport) {
  const Station& newport = *findStation("8452660");
  const struct {
    std::int64_t time;
    double feetAboveMhhw;  // NAN: printed to the nearest 0.05 ft only
  } cases[] = {
      {utc(2016, 9, 18, 13, 28), NAN},  {utc(2016, 9, 19, 14, 18), NAN},
      {utc(2016, 10, 16, 12, 17), NAN}, {utc(2016, 10, 17, 13, 7), NAN},
      {utc(2016, 10, 18, 13, 58), NAN}, {utc(2016, 10, 19, 14, 52), NAN},
      {utc(2017, 5, 24, 23, 31), 0.99}, {utc(2017, 5, 26, 0, 23), 1.18},
      {utc(2017, 5, 27, 1, 15), 1.20},  {utc(2017, 5, 28, 2, 8), 1.08},
  };
  for (const auto& c : cases) {
    const std::vector<TideEvent> around = tideEvents(newport, c.time - 3600, c.time + 3600);
    ASSERT_EQ(around.size(), 1u) << c.time;
    EXPECT_TRUE(around[0].high);
    EXPECT_LE(std::abs(around[0].time - c.time), 60) << c.time;
    if (!std::isnan(c.feetAboveMhhw)) {
      EXPECT_NEAR(around[0].heightM / 0.3048 - 3.852, c.feetAboveMhhw, 0.02) << c.time;
    }
  }
}

// A subordinate station's waters are its reference's, each moved by its kind's time offset and
// scaled by its ratio: Portsmouth, NH is Portland's, 22 minutes later for high waters and 17
// for low waters, times 0.86. The range counts the subordinate's own times.
TEST(TidePrediction, SubordinateThroughItsReference) {
  const Station& portland = *findStation("8418150");
  const Station& portsmouth = *findStation("8423745");
  const std::int64_t from = utc(2026, 7, 4), to = utc(2026, 7, 6);
  const std::vector<TideEvent> theirs = tideEvents(portland, from - 3600, to);
  std::vector<TideEvent> expected;
  for (const TideEvent& e : theirs) {
    const TideEvent moved{e.time + (e.high ? 22 : 17) * 60, e.high, e.heightM * 0.86};
    if (moved.time >= from && moved.time < to) expected.push_back(moved);
  }
  const std::vector<TideEvent> ours = tideEvents(portsmouth, from, to);
  ASSERT_EQ(ours.size(), expected.size());
  ASSERT_GE(ours.size(), 7u);
  for (std::size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i].time, expected[i].time);
    EXPECT_EQ(ours[i].high, expected[i].high);
    EXPECT_NEAR(ours[i].heightM, expected[i].heightM, 1e-9);
  }
}

// Height differences instead of ratios (none of the table's stations has them).
TEST(TidePrediction, SubordinateWithHeightDifferences) {
  const Station& newport = *findStation("8452660");
  const Station differences{"1",   "Fixture", "RI", 41.5,
                            -71.3, 0.0,       {},   {"8452660", -30, 45, false, 0.25, -0.1}};
  const std::int64_t from = utc(2030, 1, 1), to = utc(2030, 1, 2);
  const std::vector<TideEvent> theirs = tideEvents(newport, from - 7200, to + 7200);
  const std::vector<TideEvent> ours = tideEvents(differences, from, to);
  ASSERT_FALSE(ours.empty());
  for (const TideEvent& e : ours) {
    const std::int64_t back = e.time - (e.high ? -30 : 45) * 60;
    const auto it = std::find_if(theirs.begin(), theirs.end(),
                                 [&](const TideEvent& t) { return t.time == back; });
    ASSERT_NE(it, theirs.end());
    EXPECT_NEAR(e.heightM, it->heightM + (e.high ? 0.25 : -0.1), 1e-9);
  }
}

// The height at an extreme's (rounded) minute lies within a hair of the extreme's; the range
// is half-open and counts rounded times; a year's ends join without a lost or doubled event.
TEST(TidePrediction, ExtremesOfTheCurveAndTheRangesEnds) {
  const Station& newport = *findStation("8452660");
  const std::vector<TideEvent> span = tideEvents(newport, utc(2025, 12, 30), utc(2026, 1, 3));
  for (std::size_t i = 0; i < span.size(); ++i) {
    EXPECT_NEAR(tideHeight(newport, span[i].time), span[i].heightM, 0.001);
    if (i > 0) {
      EXPECT_NE(span[i].high, span[i - 1].high);
    }
  }
  const std::vector<TideEvent> before = tideEvents(newport, utc(2025, 12, 30), utc(2026, 1, 1));
  const std::vector<TideEvent> after = tideEvents(newport, utc(2026, 1, 1), utc(2026, 1, 3));
  EXPECT_EQ(before.size() + after.size(), span.size());
  const TideEvent& first = span[2];
  ASSERT_EQ(tideEvents(newport, first.time, first.time + 60).size(), 1u);
  EXPECT_TRUE(tideEvents(newport, first.time - 60, first.time).empty());
}

TEST(TidePrediction, StateBetweenHighAndLowWaters) {
  const std::vector<TideEvent> events{{10000, false, 0.0}, {32000, true, 1.0}, {54000, false, 0.0}};
  const struct {
    std::int64_t time;
    std::optional<TideState> state;
  } cases[] = {
      {9000, std::nullopt},
      {10000 + 3600, TideState::low},
      {10000 + 3601, TideState::rising},
      {32000 - 3600, TideState::high},
      {32000 + 3600, TideState::high},
      {32000 + 3601, TideState::falling},
      {53000, TideState::low},
      {54000, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(tideStateAt(events, c.time), c.state) << c.time;
}

}  // namespace
}  // namespace qb::tides
