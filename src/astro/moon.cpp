#include "astro/moon.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/moon_terms.h"

namespace qb::astro {

namespace {

// cos and sin of k * x for k = 0..4, from one sincos by the addition theorem. A term's
// sine or cosine is then a product of four of these instead of a library call each: the
// same value to a few units in the last place, at a fraction of the cost.
struct Harmonics {
  double cosK[5], sinK[5];

  explicit Harmonics(double x) {
    cosK[0] = 1.0;
    sinK[0] = 0.0;
    sinK[1] = std::sin(x);
    cosK[1] = std::cos(x);
    for (int k = 2; k < 5; ++k) {
      cosK[k] = cosK[k - 1] * cosK[1] - sinK[k - 1] * sinK[1];
      sinK[k] = sinK[k - 1] * cosK[1] + cosK[k - 1] * sinK[1];
    }
  }
};

// A point on the unit circle, cos + i sin of an angle; products add the angles.
struct Rotation {
  double cos, sin;
};

// The rotation by k times a harmonic's angle, k = -4..4.
Rotation multiple(const Harmonics& h, int k) {
  return {h.cosK[k < 0 ? -k : k], k < 0 ? -h.sinK[-k] : h.sinK[k]};
}

Rotation operator*(Rotation a, Rotation b) {
  return {a.cos * b.cos - a.sin * b.sin, a.cos * b.sin + a.sin * b.cos};
}

template <std::size_t N>
constexpr std::size_t sizeOf(const std::array<MoonTerm, N>&) {
  return N;
}
constexpr std::size_t termCount =
    sizeOf(moonLongitudeTerms) + sizeOf(moonLatitudeTerms) + sizeOf(moonParallaxTerms);

// The multiples of D, M, Mm and F in one argument of the series.
struct Multiples {
  std::int8_t d, m, mm, f;
  bool operator==(const Multiples&) const = default;
};

// The distinct arguments of the three tables (many terms share one, within and across the
// tables) and, for each table's terms in order, the index of their argument.
struct SeriesArguments {
  std::array<Multiples, termCount> distinct{};
  std::size_t count = 0;
  std::array<std::uint8_t, sizeOf(moonLongitudeTerms)> ofLongitude{};
  std::array<std::uint8_t, sizeOf(moonLatitudeTerms)> ofLatitude{};
  std::array<std::uint8_t, sizeOf(moonParallaxTerms)> ofParallax{};

  SeriesArguments() {
    index(moonLongitudeTerms, ofLongitude);
    index(moonLatitudeTerms, ofLatitude);
    index(moonParallaxTerms, ofParallax);
  }

 private:
  template <std::size_t N>
  void index(const std::array<MoonTerm, N>& terms, std::array<std::uint8_t, N>& of) {
    for (std::size_t i = 0; i < N; ++i) {
      const Multiples m{terms[i].d, terms[i].m, terms[i].mm, terms[i].f};
      std::size_t k = 0;
      while (k < count && !(distinct[k] == m)) ++k;
      if (k == count) distinct[count++] = m;
      of[i] = static_cast<std::uint8_t>(k);
    }
  }
};

// Built once from the constant tables.
const SeriesArguments seriesArguments;

// The fundamental arguments of one instant, the eccentricity factors, and the rotation of
// every distinct argument of the series, each built once and used by all its terms.
struct Arguments {
  double e, e2;
  std::array<Rotation, termCount> rotations;

  Arguments(const Harmonics& d, const Harmonics& m, const Harmonics& mm, const Harmonics& f,
            double eccentricity)
      : e(eccentricity), e2(eccentricity * eccentricity) {
    for (std::size_t k = 0; k < seriesArguments.count; ++k) {
      const Multiples& a = seriesArguments.distinct[k];
      // D * M * Mm * F from the left as a term always built it, leaving out the zero
      // multiples: a factor of exactly (1, 0) changes no bit of a product.
      const Rotation factors[] = {multiple(d, a.d), multiple(m, a.m), multiple(mm, a.mm),
                                  multiple(f, a.f)};
      const std::int8_t counts[] = {a.d, a.m, a.mm, a.f};
      Rotation r{1.0, 0.0};
      bool empty = true;
      for (int i = 0; i < 4; ++i) {
        if (counts[i] == 0) continue;
        r = empty ? factors[i] : r * factors[i];
        empty = false;
      }
      rotations[k] = r;
    }
  }

  double factor(const MoonTerm& term) const {
    if (term.m == 1 || term.m == -1) return e;
    if (term.m == 2 || term.m == -2) return e2;
    return 1.0;
  }
};

// Adds coefficient * E^|m| * sine (or cosine) of the term's argument over a table to sum, in
// table order; of holds the index of each term's argument.
template <std::size_t N>
double sumSines(double sum, const std::array<MoonTerm, N>& terms,
                const std::array<std::uint8_t, N>& of, const Arguments& a) {
  for (std::size_t i = 0; i < N; ++i)
    sum += terms[i].coefficientDeg * a.rotations[of[i]].sin * a.factor(terms[i]);
  return sum;
}

template <std::size_t N>
double sumCosines(double sum, const std::array<MoonTerm, N>& terms,
                  const std::array<std::uint8_t, N>& of, const Arguments& a) {
  for (std::size_t i = 0; i < N; ++i)
    sum += terms[i].coefficientDeg * a.rotations[of[i]].cos * a.factor(terms[i]);
  return sum;
}

}  // namespace

MoonPlace moonPosition(DayNumber t) {
  const double c = julianCenturies(t);
  const double c2 = c * c;
  double lm = 270.434164 + 360.0 * frac(t / 27.32158213) - (0.001133 - 0.0000019 * c) * c2;
  double m = 358.475833 + 360.0 * frac(t / 365.2596407) - (0.00015 + 0.0000033 * c) * c2;
  double mm = 296.104608 + 360.0 * frac(t / 27.55455094) + (0.009192 + 0.0000144 * c) * c2;
  double d = 350.737486 + 360.0 * frac(t / 29.53058868) - (0.001436 - 0.0000019 * c) * c2;
  double f = 11.250889 + 360.0 * frac(t / 27.21222039) - (0.003211 + 0.0000003 * c) * c2;
  const double n = 259.183275 - 360.0 * frac(t / 6798.363307) + (0.002078 + 0.000022 * c) * c2;

  const double sA = std::sin(radiansFromDegrees(51.2 + 20.2 * c));
  const double sN = std::sin(radiansFromDegrees(n));
  const double sB = 0.003964 * std::sin(radiansFromDegrees(346.56 + (132.87 - 0.0091731 * c) * c));
  const double g = n + 275.05 - 2.3 * c;
  const double sG = std::sin(radiansFromDegrees(g));
  lm += 0.000233 * sA + sB + 0.001964 * sN;
  m -= 0.001778 * sA;
  mm += 0.000817 * sA + sB + 0.002541 * sN;
  f += sB - 0.024691 * sN - 0.004328 * sG;
  d += 0.002011 * sA + sB + 0.001964 * sN;

  const double e = 1.0 - (0.002495 + 0.00000752 * c) * c;
  const Arguments args(Harmonics(radiansFromDegrees(d)), Harmonics(radiansFromDegrees(m)),
                       Harmonics(radiansFromDegrees(mm)), Harmonics(radiansFromDegrees(f)), e);
  const double nRad = radiansFromDegrees(n);
  const double gRad = radiansFromDegrees(g);

  MoonPlace place;
  place.longitude =
      radiansFromDegrees(lm + sumSines(0.0, moonLongitudeTerms, seriesArguments.ofLongitude, args));
  reduceRange(place.longitude, twoPi);
  place.latitude =
      radiansFromDegrees(sumSines(0.0, moonLatitudeTerms, seriesArguments.ofLatitude, args)) *
      (1.0 - 0.0004664 * std::cos(nRad) - 0.0000754 * std::cos(gRad));
  place.horizontalParallax = radiansFromDegrees(
      sumCosines(moonParallaxConstantDeg, moonParallaxTerms, seriesArguments.ofParallax, args));
  return place;
}

}  // namespace qb::astro
