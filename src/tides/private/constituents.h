#pragma once
// The tidal constituents of NOAA's harmonic constants and what a year does to them: each
// constituent's speed, its node factor f and its equilibrium argument V0 + u, from the standard
// astronomical formulae of Schureman's manual of harmonic analysis and prediction of tides.
//
// As NOAA's predictions take them, a year of a prediction is one UTC calendar year: V0 at its
// start (1 January 00:00 UTC, at Greenwich), f and u at its middle, both held for the whole
// year. A constituent's argument is a sum of multiples of six astronomical angles, the hour
// angle of the mean sun T and the mean longitudes s (Moon), h (Sun), p (lunar perigee), p1
// (solar perigee), plus a multiple of 90 degrees; its node correction is that of an elementary
// lunar term times powers of M2's and K1's, so that compound tides (M4 = M2 + M2, MK3 = M2 + K1)
// follow from their parts.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qb::tides {

// Shared by the constituents' arguments and the prediction that turns them into radians.
inline constexpr double pi = 3.141592653589793;
inline constexpr double radiansPerDegree = pi / 180.0;

// The elementary node corrections (f, u) besides M2's and K1's.
enum class NodeTerm : std::uint8_t { none, o1, j1, oo1, k2, l2, m1, m3, mm };

struct ConstituentDef {
  std::string_view name;       // NOAA's: "M2", "2N2", "LAM2"
  std::array<int, 5> doodson;  // multiples of T, s, h, p, p1
  int quarterTurns;            // plus this many times 90 degrees
  NodeTerm term;
  int m2Power = 0;  // f *= f(M2)^|m2Power|, u += m2Power * u(M2)
  int k1Power = 0;  // likewise with K1
};

inline constexpr std::size_t constituentCount = 35;

// NOAA's constituents that the stations' constants use (the 37 of its list less MF and MSF,
// whose amplitudes are 0 at every station here).
const std::array<ConstituentDef, constituentCount>& constituentDefs();
std::optional<std::size_t> findConstituent(std::string_view name);

// Degrees per hour.
double constituentSpeed(const ConstituentDef& def);

// What a UTC calendar year does to one constituent.
struct YearTerm {
  double nodeFactor;   // f, at the year's middle
  double argumentDeg;  // V0 at the year's start plus u at its middle, in [0, 360)
};

// The node factors and equilibrium arguments of every constituent of constituentDefs(), in its
// order, for a year (valid for many centuries around 2000; used for 1990 to 2100).
struct YearTerms {
  int year;
  std::int64_t start;  // seconds since 1970-01-01 00:00 UTC of 1 January 00:00 UTC
  std::int64_t end;    // of the next year's
  std::array<YearTerm, constituentCount> terms;
};
YearTerms yearTerms(int year);

}  // namespace qb::tides
