#include "astro/private/phase.h"

#include <gtest/gtest.h>

#include "astro/private/angles.h"

namespace qb::astro {
namespace {

// 14:24 UT of a 1994 date, where the day-events driver evaluates the illumination.
DayNumber afternoon(int month, int day) { return dayNumberFromDate(month, day, 1994) + 0.6; }

TEST(MoonIllumination, JanuaryValues) {
  struct Case {
    int day;
    float percent;
  };
  const Case cases[] = {{1, 74.5f},  {10, 9.7f},  {11, 3.2f}, {12, 5.0f},
                        {26, 92.8f}, {27, 97.4f}, {28, 91.9f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(moonIlluminationPercent(afternoon(1, c.day)), c.percent, 0.05f)
        << "January " << c.day;
  }
}

TEST(MoonIllumination, NewAndFullMoonAreStrictLocalExtremes) {
  const float jan10 = moonIlluminationPercent(afternoon(1, 10));
  const float jan11 = moonIlluminationPercent(afternoon(1, 11));
  const float jan12 = moonIlluminationPercent(afternoon(1, 12));
  EXPECT_LT(jan11, jan10);
  EXPECT_LT(jan11, jan12);
  const float jan26 = moonIlluminationPercent(afternoon(1, 26));
  const float jan27 = moonIlluminationPercent(afternoon(1, 27));
  const float jan28 = moonIlluminationPercent(afternoon(1, 28));
  EXPECT_GT(jan27, jan26);
  EXPECT_GT(jan27, jan28);
}

TEST(MoonElongation, HasNoSign) {
  const double sun = 1.0;
  for (double angle : {0.0, 0.3, 1.2, 2.9, pi}) {
    EXPECT_NEAR(moonElongation(sun + angle, 0.0, sun), angle, 1e-9);
    EXPECT_DOUBLE_EQ(moonElongation(sun + angle, 0.05, sun),
                     moonElongation(sun - angle, 0.05, sun));
  }
  // The Moon's latitude keeps the measure off 0 at conjunction.
  EXPECT_NEAR(moonElongation(sun, 0.08, sun), 0.08, 1e-12);
}

TEST(Nearness, LinearInParallaxUnclamped) {
  EXPECT_NEAR(nearnessFromParallax(0.017025f), 0.619f, 0.001f);  // 0.61957
  EXPECT_NEAR(nearnessFromParallax(0.015778f), 0.077f, 0.0005f);
  EXPECT_NEAR(nearnessFromParallax(0.0156f), 0.0f, 0.0001f);
  EXPECT_LT(nearnessFromParallax(0.0150f), 0.0f);
}

}  // namespace
}  // namespace qb::astro
