#include "tides/private/constituents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace qb::tides {
namespace {

// NOAA's published speeds, degrees per hour.
TEST(Constituents, SpeedsAreNoaas) {
  const struct {
    std::string_view name;
    double speed;
  } cases[] = {{"M2", 28.9841042},   {"S2", 30.0},        {"N2", 28.4397295},  {"K1", 15.0410686},
               {"M4", 57.9682084},   {"O1", 13.9430356},  {"M6", 86.9523127},  {"MK3", 44.0251729},
               {"S4", 60.0},         {"MN4", 57.4238337}, {"NU2", 28.5125831}, {"S6", 90.0},
               {"MU2", 27.9682084},  {"2N2", 27.8953548}, {"OO1", 16.1391017}, {"LAM2", 29.4556253},
               {"S1", 15.0},         {"M1", 14.4966939},  {"J1", 15.5854433},  {"MM", 0.5443747},
               {"SSA", 0.0821373},   {"SA", 0.0410686},   {"RHO", 13.4715145}, {"Q1", 13.3986609},
               {"T2", 29.9589333},   {"R2", 30.0410667},  {"2Q1", 12.8542862}, {"P1", 14.9589314},
               {"2SM2", 31.0158958}, {"M3", 43.4761563},  {"L2", 29.5284789},  {"2MK3", 42.9271398},
               {"K2", 30.0821373},   {"M8", 115.9364166}, {"MS4", 58.9841042}};
  ASSERT_EQ(std::size(cases), constituentCount);
  for (const auto& c : cases) {
    const auto index = findConstituent(c.name);
    ASSERT_TRUE(index) << c.name;
    EXPECT_NEAR(constituentSpeed(constituentDefs()[*index]), c.speed, 5e-7)
        << c.name;  // M8: NOAA rounds 4 x M2 down
  }
  EXPECT_FALSE(findConstituent("MF"));
}

// The solar constituents' arguments at 00:00 UTC are fixed; the lunar ones' node factors and
// corrections swing over the 18.6-year node cycle within their known ranges (Schureman's
// tables), averaging 1 (the formulae's mean values).
TEST(Constituents, YearTermsKeepTheirKnownRanges) {
  const auto at = [](std::string_view name) { return *findConstituent(name); };
  double lowest = 2, highest = 0, sum = 0, largestU = 0;
  for (int year = 1990; year <= 2100; ++year) {
    const YearTerms y = yearTerms(year);
    EXPECT_EQ(y.end - y.start, (365 + (year % 4 == 0 && year != 2100)) * 86400) << year;
    EXPECT_DOUBLE_EQ(y.terms[at("S1")].argumentDeg, 180.0) << year;
    EXPECT_NEAR(std::fmod(y.terms[at("S2")].argumentDeg + 1, 360) - 1, 0.0, 1e-9) << year;
    EXPECT_DOUBLE_EQ(y.terms[at("P1")].nodeFactor, 1.0);
    const double f = y.terms[at("M2")].nodeFactor;
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
    if (year < 2009) sum += f;  // one node cycle: 1990..2008
    const double f4 = y.terms[at("M4")].nodeFactor;
    EXPECT_NEAR(f4, f * f, 1e-12);
    const YearTerm k1 = y.terms[at("K1")];
    EXPECT_GT(k1.nodeFactor, 0.87);
    EXPECT_LT(k1.nodeFactor, 1.12);
    const double o1 = y.terms[at("O1")].nodeFactor;
    EXPECT_GT(o1, 0.80);
    EXPECT_LT(o1, 1.19);
    largestU = std::max(largestU,
                        std::abs(std::remainder(
                            y.terms[at("M2")].argumentDeg - y.terms[at("S2")].argumentDeg, 360.0)));
  }
  EXPECT_NEAR(lowest, 0.963, 0.002);
  EXPECT_NEAR(highest, 1.038, 0.002);
  EXPECT_NEAR(sum / 19, 1.0, 0.003);
  EXPECT_GT(largestU, 0);
}

// Known arguments at Greenwich, 1 January 00:00 UTC: V0 + u as published yearly tables of them
// read (to their 0.01 degree, the polynomials' few hundredths, and M1's few tenths).
TEST(Constituents, ArgumentsOf1990And1994) {
  const struct {
    int year;
    std::string_view name;
    double degrees;
  } cases[] = {{1990, "M2", 259.37}, {1994, "M2", 277.98}, {2000, "M2", 134.54},
               {1990, "K1", 16.66},  {1994, "K1", 18.04},  {1990, "K2", 213.91},
               {1994, "K2", 215.36}, {1990, "J1", 314.35}, {1994, "J1", 324.95},
               {1990, "R2", 177.62}, {1994, "M4", 195.97}, {1990, "M3", 29.05},
               {1990, "N2", 324.28}, {1994, "O1", 256.08}, {1990, "OO1", 338.41},
               {1994, "2N2", 31.89}, {1990, "M8", 317.48}, {1990, "L2", 2.18},
               {1994, "L2", 30.36},  {1990, "M1", 85.45},  {1994, "M1", 79.09}};
  for (const auto& c : cases) {
    const double ours = yearTerms(c.year).terms[*findConstituent(c.name)].argumentDeg;
    EXPECT_NEAR(std::remainder(ours - c.degrees, 360.0), 0.0, c.name == "M1" ? 0.4 : 0.15)
        << c.name << " " << c.year;
  }
}

}  // namespace
}  // namespace qb::tides
