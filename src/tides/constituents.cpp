#include "tides/private/constituents.h"

#include <cmath>

#include "pc/dos_time.h"  // for daysFromCivil

namespace qb::tides {

namespace {

double sq(double x) { return x * x; }

// In NOAA's order of its harmonic constants.
constexpr std::array<ConstituentDef, constituentCount> defs{{
    {"M2", {2, -2, 2, 0, 0}, 0, NodeTerm::none, 1},
    {"S2", {2, 0, 0, 0, 0}, 0, NodeTerm::none},
    {"N2", {2, -3, 2, 1, 0}, 0, NodeTerm::none, 1},
    {"K1", {1, 0, 1, 0, 0}, -1, NodeTerm::none, 0, 1},
    {"M4", {4, -4, 4, 0, 0}, 0, NodeTerm::none, 2},
    {"O1", {1, -2, 1, 0, 0}, 1, NodeTerm::o1},
    {"M6", {6, -6, 6, 0, 0}, 0, NodeTerm::none, 3},
    {"MK3", {3, -2, 3, 0, 0}, -1, NodeTerm::none, 1, 1},
    {"S4", {4, 0, 0, 0, 0}, 0, NodeTerm::none},
    {"MN4", {4, -5, 4, 1, 0}, 0, NodeTerm::none, 2},
    {"NU2", {2, -3, 4, -1, 0}, 0, NodeTerm::none, 1},
    {"S6", {6, 0, 0, 0, 0}, 0, NodeTerm::none},
    {"MU2", {2, -4, 4, 0, 0}, 0, NodeTerm::none, 1},
    {"2N2", {2, -4, 2, 2, 0}, 0, NodeTerm::none, 1},
    {"OO1", {1, 2, 1, 0, 0}, -1, NodeTerm::oo1},
    {"LAM2", {2, -1, 0, 1, 0}, 2, NodeTerm::none, 1},
    {"S1", {1, 0, 0, 0, 0}, 0, NodeTerm::none},
    {"M1", {1, -1, 1, 1, 0}, -1, NodeTerm::m1},
    {"J1", {1, 1, 1, -1, 0}, -1, NodeTerm::j1},
    {"MM", {0, 1, 0, -1, 0}, 0, NodeTerm::mm},
    {"SSA", {0, 0, 2, 0, 0}, 0, NodeTerm::none},
    {"SA", {0, 0, 1, 0, 0}, 0, NodeTerm::none},
    {"RHO", {1, -3, 3, -1, 0}, 1, NodeTerm::o1},
    {"Q1", {1, -3, 1, 1, 0}, 1, NodeTerm::o1},
    {"T2", {2, 0, -1, 0, 1}, 0, NodeTerm::none},
    {"R2", {2, 0, 1, 0, -1}, 2, NodeTerm::none},
    {"2Q1", {1, -4, 1, 2, 0}, 1, NodeTerm::o1},
    {"P1", {1, 0, -1, 0, 0}, 1, NodeTerm::none},
    {"2SM2", {2, 2, -2, 0, 0}, 0, NodeTerm::none, -1},
    {"M3", {3, -3, 3, 0, 0}, 0, NodeTerm::m3},
    {"L2", {2, -1, 2, -1, 0}, 2, NodeTerm::l2, 1},
    {"2MK3", {3, -4, 3, 0, 0}, 1, NodeTerm::none, 2, -1},
    {"K2", {2, 0, 2, 0, 0}, 0, NodeTerm::k2},
    {"M8", {8, -8, 8, 0, 0}, 0, NodeTerm::none, 4},
    {"MS4", {4, -2, 2, 0, 0}, 0, NodeTerm::none, 1},
}};

// The mean longitudes, in degrees, at an instant (Schureman's table 1, in centuries of 36525
// days from 1899 December 31, 12:00 UTC).
struct Longitudes {
  double s, h, p, n, p1;
};

constexpr double hoursPerCentury = 36525.0 * 24.0;
constexpr double sPerCentury = 481267.8831417, hPerCentury = 36000.768925,
                 pPerCentury = 4069.0340329, p1PerCentury = 1.719175;

Longitudes longitudesAt(std::int64_t seconds) {
  const double c = (static_cast<double>(seconds) / 86400.0 + 25567.5) / 36525.0;
  const double c2 = c * c, c3 = c2 * c;
  return {270.434164 + sPerCentury * c - 0.0011333 * c2 + 0.0000019 * c3,
          279.696678 + hPerCentury * c + 0.0003025 * c2,
          334.329556 + pPerCentury * c - 0.0103249 * c2 - 0.0000125 * c3,
          259.183275 - 1934.1420083 * c + 0.0020778 * c2 + 0.0000022 * c3,
          281.220844 + p1PerCentury * c + 0.0004528 * c2 + 0.0000033 * c3};
}

// Degrees per hour of T, s, h, p and p1: the speeds are those of the arguments V0 counts.
constexpr std::array<double, 5> rates{15.0, sPerCentury / hoursPerCentury,
                                      hPerCentury / hoursPerCentury, pPerCentury / hoursPerCentury,
                                      p1PerCentury / hoursPerCentury};

// The Moon's orbit against the equator at the year's middle, radians (Schureman's I, nu, xi,
// nu', 2nu'' and the perigee terms of L2 and M1).
struct NodeAngles {
  double i, nu, xi, nuPrime, twoNuSecond, r, q;
  double l2Factor, m1Factor;  // 1/Ra and 1/Qa
};

NodeAngles nodeAnglesAt(const Longitudes& at) {
  constexpr double obliquity = 23.452 * radiansPerDegree;   // omega
  constexpr double inclination = 5.145 * radiansPerDegree;  // i, of the Moon's orbit
  const double n = at.n * radiansPerDegree;
  NodeAngles a{};
  a.i = std::acos(std::cos(obliquity) * std::cos(inclination) -
                  std::sin(obliquity) * std::sin(inclination) * std::cos(n));
  // tan((N - xi + nu) / 2) and tan((N - xi - nu) / 2) in terms of tan(N / 2).
  const double sum = std::atan2(std::cos((obliquity - inclination) / 2) * std::sin(n / 2),
                                std::cos((obliquity + inclination) / 2) * std::cos(n / 2));
  const double difference = std::atan2(std::sin((obliquity - inclination) / 2) * std::sin(n / 2),
                                       std::sin((obliquity + inclination) / 2) * std::cos(n / 2));
  a.nu = sum - difference;
  a.xi = n - sum - difference;
  const double sin2i = std::sin(2 * a.i), sinI2 = sq(std::sin(a.i));
  a.nuPrime = std::atan2(sin2i * std::sin(a.nu), sin2i * std::cos(a.nu) + 0.3347);
  a.twoNuSecond = std::atan2(sinI2 * std::sin(2 * a.nu), sinI2 * std::cos(2 * a.nu) + 0.0727);
  const double perigee = at.p * radiansPerDegree - a.xi;  // P
  const double tanHalfI2 = sq(std::tan(a.i / 2));
  a.r = std::atan2(std::sin(2 * perigee), 1.0 / (6.0 * tanHalfI2) - std::cos(2 * perigee));
  a.l2Factor = std::sqrt(1 - 12 * tanHalfI2 * std::cos(2 * perigee) + 36 * sq(tanHalfI2));
  const double cosI = std::cos(a.i), cosHalfI2 = sq(std::cos(a.i / 2));
  a.q = std::atan2((5 * cosI - 1) * std::sin(perigee), (7 * cosI + 1) * std::cos(perigee));
  a.m1Factor = std::sqrt(0.25 + 1.5 * cosI / cosHalfI2 * std::cos(2 * perigee) +
                         2.25 * sq(cosI) / sq(cosHalfI2));
  return a;
}

struct NodeCorrection {
  double f;
  double u;  // radians
};

NodeCorrection termCorrection(NodeTerm term, const NodeAngles& a) {
  const double sinI = std::sin(a.i);
  const double o1 = sinI * sq(std::cos(a.i / 2)) / 0.3800;
  switch (term) {
    case NodeTerm::none:
      return {1.0, 0.0};
    case NodeTerm::o1:
      return {o1, 2 * a.xi - a.nu};
    case NodeTerm::j1:
      return {std::sin(2 * a.i) / 0.7214, -a.nu};
    case NodeTerm::oo1:
      return {sinI * sq(std::sin(a.i / 2)) / 0.0164, -2 * a.xi - a.nu};
    case NodeTerm::k2:
      return {std::sqrt(19.0444 * sq(sq(sinI)) + 2.7702 * sq(sinI) * std::cos(2 * a.nu) + 0.0981),
              -a.twoNuSecond};
    case NodeTerm::l2:
      return {a.l2Factor, -a.r};  // with M2's
    case NodeTerm::m1:
      return {o1 * a.m1Factor, a.xi - a.nu + a.q};
    case NodeTerm::m3:
      return {std::pow(std::cos(a.i / 2), 6) / 0.8758, 3 * (a.xi - a.nu)};
    case NodeTerm::mm:
      return {(2.0 / 3.0 - sq(sinI)) / 0.5021, 0.0};
  }
  return {1.0, 0.0};
}

double normalisedDegrees(double degrees) {
  const double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

}  // namespace

const std::array<ConstituentDef, constituentCount>& constituentDefs() { return defs; }

std::optional<std::size_t> findConstituent(std::string_view name) {
  for (std::size_t i = 0; i < defs.size(); ++i)
    if (defs[i].name == name) return i;
  return std::nullopt;
}

double constituentSpeed(const ConstituentDef& def) {
  double speed = 0;
  for (std::size_t k = 0; k < rates.size(); ++k) speed += def.doodson[k] * rates[k];
  return speed;
}

YearTerms yearTerms(int year) {
  YearTerms y{
      year, pc::daysFromCivil(year, 1, 1) * 86400, pc::daysFromCivil(year + 1, 1, 1) * 86400, {}};
  const Longitudes start = longitudesAt(y.start);
  const NodeAngles node = nodeAnglesAt(longitudesAt(y.start + (y.end - y.start) / 2));
  const NodeCorrection m2{std::pow(std::cos(node.i / 2), 4) / 0.9154, 2 * (node.xi - node.nu)};
  const double sin2i = std::sin(2 * node.i);
  const NodeCorrection k1{
      std::sqrt(0.8965 * sq(sin2i) + 0.6001 * sin2i * std::cos(node.nu) + 0.1006), -node.nuPrime};
  // At 00:00 UTC the mean sun is on the lower meridian of Greenwich: T = 180 degrees.
  const std::array<double, 5> angles{180.0, start.s, start.h, start.p, start.p1};
  for (std::size_t c = 0; c < defs.size(); ++c) {
    const ConstituentDef& def = defs[c];
    NodeCorrection n = termCorrection(def.term, node);
    n.f *= std::pow(m2.f, std::abs(def.m2Power)) * std::pow(k1.f, std::abs(def.k1Power));
    n.u += def.m2Power * m2.u + def.k1Power * k1.u;
    double v0 = 90.0 * def.quarterTurns;
    for (std::size_t k = 0; k < angles.size(); ++k) v0 += def.doodson[k] * angles[k];
    // M1 runs at the speed with the perigee's, but its argument at the year's start leaves p
    // out: Q in its u carries the perigee (as NOAA's yearly tables of M1 have it).
    if (def.term == NodeTerm::m1) v0 -= start.p;
    y.terms[c] = {n.f, normalisedDegrees(v0 + n.u / radiansPerDegree)};
  }
  return y;
}

}  // namespace qb::tides
