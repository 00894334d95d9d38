#include "astro/private/moon.h"

#include <cmath>
#include <utility>

#include "astro/private/angles.h"
#include "astro/private/moon_terms.h"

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

Rotation operator*(Rotation a, Rotation b) {
  return {a.cos * b.cos - a.sin * b.sin, a.cos * b.sin + a.sin * b.cos};
}

// The rotations by k = -4..4 times one fundamental argument, index k + 4.
struct Multiples {
  Rotation of[9];

  explicit Multiples(const Harmonics& h) {
    of[4] = {1.0, 0.0};
    for (int k = 1; k <= 4; ++k) {
      of[4 + k] = {h.cosK[k], h.sinK[k]};
      of[4 - k] = {h.cosK[k], -h.sinK[k]};
    }
  }
  const Rotation& operator[](int k) const { return of[4 + k]; }
};

constexpr std::size_t termCount =
    moonLongitudeTerms.size() + moonLatitudeTerms.size() + moonParallaxTerms.size();

// Each term's argument is the product from the left D^d * M^m * Mm^mm * F^f of the rotations
// of its multiples. Terms share these products, within and across the three tables: the
// series' distinct first products (D^d * M^m), second products (times Mm^mm) and arguments
// (times F^f), each built once per evaluation from the one before it; the same operands in
// the same order as a term's own product, so the same bits.
struct ArgumentProducts {
  struct Step {
    std::uint8_t from = 0;  // index of the product it extends (for a first product, D's multiple)
    std::int8_t k = 0;      // the multiple it extends it by
    bool operator==(const Step&) const = default;
  };
  std::array<Step, termCount> first{}, second{}, third{};
  std::size_t firstCount = 0, secondCount = 0, thirdCount = 0;
  // For each table's terms in order: the index of its argument and its power of E (|m|).
  std::array<std::uint8_t, moonLongitudeTerms.size()> ofLongitude{}, powerLongitude{};
  std::array<std::uint8_t, moonLatitudeTerms.size()> ofLatitude{}, powerLatitude{};
  std::array<std::uint8_t, moonParallaxTerms.size()> ofParallax{}, powerParallax{};

  constexpr ArgumentProducts();

 private:
  static constexpr std::uint8_t find(std::array<Step, termCount>& steps, std::size_t& count,
                                     Step step) {
    std::size_t i = 0;
    while (i < count && !(steps[i] == step)) ++i;
    if (i == count) steps[count++] = step;
    return static_cast<std::uint8_t>(i);
  }

  template <std::size_t N>
  constexpr void index(const std::array<MoonTerm, N>& terms, std::array<std::uint8_t, N>& of,
                       std::array<std::uint8_t, N>& power) {
    for (std::size_t i = 0; i < N; ++i) {
      const MoonTerm& t = terms[i];
      const std::uint8_t a = find(first, firstCount, {static_cast<std::uint8_t>(t.d + 4), t.m});
      const std::uint8_t b = find(second, secondCount, {a, t.mm});
      of[i] = find(third, thirdCount, {b, t.f});
      power[i] = static_cast<std::uint8_t>(t.m < 0 ? -t.m : t.m);
    }
  }
};

// Defined once the class is complete, so that every compiler can call index() at compile time.
constexpr ArgumentProducts::ArgumentProducts() {
  index(moonLongitudeTerms, ofLongitude, powerLongitude);
  index(moonLatitudeTerms, ofLatitude, powerLatitude);
  index(moonParallaxTerms, ofParallax, powerParallax);
}

// Built by the compiler from the constant tables, so that every index below is a constant
// and each product and term compiles to straight-line arithmetic.
constexpr ArgumentProducts products;
// Template arguments name whole objects (not members of one), as every compiler takes them.
constexpr auto firstSteps = products.first;
constexpr auto secondSteps = products.second;
constexpr auto thirdSteps = products.third;
constexpr auto ofLongitude = products.ofLongitude;
constexpr auto powerLongitude = products.powerLongitude;
constexpr auto ofLatitude = products.ofLatitude;
constexpr auto powerLatitude = products.powerLatitude;
constexpr auto ofParallax = products.ofParallax;
constexpr auto powerParallax = products.powerParallax;

// from[step.from] * by[step.k]. By the multiple 0, the rotation 1 + 0i, the product is its
// operand except perhaps for the sign of a part that is zero; such a sign never reaches a
// sum of the series (a signed zero added to a nonzero sum or to the +0 it starts from leaves
// it as it is), so the product is skipped with the same results to the last bit.
template <const std::array<ArgumentProducts::Step, termCount>& steps, std::size_t i>
Rotation extended(const Rotation* from, const Multiples& by) {
  if constexpr (steps[i].k == 0) {
    return from[steps[i].from];
  } else {
    return from[steps[i].from] * by[steps[i].k];
  }
}

// out[i] = from[steps[i].from] * by[steps[i].k] for each step, in order.
template <const std::array<ArgumentProducts::Step, termCount>& steps, std::size_t... I>
void extend(Rotation* out, const Rotation* from, const Multiples& by, std::index_sequence<I...>) {
  ((out[I] = extended<steps, I>(from, by)), ...);
}

// Every distinct argument of the series at one instant, and the powers 0, 1, 2 of the
// eccentricity factor E.
struct Arguments {
  Rotation of[termCount];
  double powersOfE[3];

  Arguments(const Harmonics& d, const Harmonics& m, const Harmonics& mm, const Harmonics& f,
            double e)
      : powersOfE{1.0, e, e * e} {
    const Multiples md(d), mm1(m), mmm(mm), mf(f);
    Rotation first[termCount], second[termCount];
    extend<firstSteps>(first, md.of, mm1, std::make_index_sequence<products.firstCount>());
    extend<secondSteps>(second, first, mmm, std::make_index_sequence<products.secondCount>());
    extend<thirdSteps>(of, second, mf, std::make_index_sequence<products.thirdCount>());
  }
};

// Adds coefficient * sine (or cosine) of the term's argument * E^|m| over a table to sum, in
// table order.
template <const auto& terms, const auto& of, const auto& power, std::size_t... I>
double sumSines(double sum, const Arguments& a, std::index_sequence<I...>) {
  ((sum += terms[I].coefficientDeg * a.of[of[I]].sin * a.powersOfE[power[I]]), ...);
  return sum;
}

template <const auto& terms, const auto& of, const auto& power, std::size_t... I>
double sumCosines(double sum, const Arguments& a, std::index_sequence<I...>) {
  ((sum += terms[I].coefficientDeg * a.of[of[I]].cos * a.powersOfE[power[I]]), ...);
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
  place.longitude = radiansFromDegrees(
      lm + sumSines<moonLongitudeTerms, ofLongitude, powerLongitude>(
               0.0, args, std::make_index_sequence<moonLongitudeTerms.size()>()));
  reduceRange(place.longitude, twoPi);
  place.latitude = radiansFromDegrees(sumSines<moonLatitudeTerms, ofLatitude, powerLatitude>(
                       0.0, args, std::make_index_sequence<moonLatitudeTerms.size()>())) *
                   (1.0 - 0.0004664 * std::cos(nRad) - 0.0000754 * std::cos(gRad));
  place.horizontalParallax =
      radiansFromDegrees(sumCosines<moonParallaxTerms, ofParallax, powerParallax>(
          moonParallaxConstantDeg, args, std::make_index_sequence<moonParallaxTerms.size()>()));
  return place;
}

}  // namespace qb::astro
