#include "tides/prediction.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "pc/dos_time.h"  // for gmtime
#include "tides/private/constituents.h"
#include "tides/station_choice.h"

namespace qb::tides {

namespace {

// One year's curve of a reference station: each constituent as a * cos(speed * t + phase), t in
// hours since the year's start.
struct Curve {
  std::int64_t start, end;
  double meanSeaLevelM;
  std::size_t count = 0;
  std::array<double, constituentCount> amplitude{}, speed{}, phase{};  // m, rad/h, rad
};

Curve yearCurve(const Station& station, int year) {
  const YearTerms terms = yearTerms(year);
  Curve c{terms.start, terms.end, station.meanSeaLevelM};
  for (const Harmonic& h : station.harmonics) {
    const std::optional<std::size_t> index = findConstituent(h.constituent);
    assert(index);  // the table's test checks every name
    if (!index) continue;
    const YearTerm& term = terms.terms[*index];
    c.amplitude[c.count] = term.nodeFactor * h.amplitudeM;
    c.speed[c.count] = constituentSpeed(constituentDefs()[*index]) * radiansPerDegree;
    c.phase[c.count] = (term.argumentDeg - h.phaseDeg) * radiansPerDegree;
    ++c.count;
  }
  return c;
}

int utcYear(std::int64_t time) { return pc::gmtime(time).tm_year + 1900; }

// The curve is walked in steps of half an hour, each constituent's angle turned on by its
// step's rotation (no sine or cosine per step). A step where the slope or the curvature changes
// sign may hold high or low waters: there the curve is a Taylor series about the step's start,
// its terms being the constituents' own derivatives (to the tenth: an error far below a second
// and a millimetre). Where the curvature turns, and the slope is small enough for a pair of
// extremes, its slope is read at every whole minute of the step, so that the two extremes of a
// brief wiggle (the upper bay's double low waters, a minute or two apart) are both found; each
// change of sign is then solved for its instant.
constexpr double stepHours = 0.5;
constexpr int minutesPerStep = 30;
constexpr int taylorTerms = 11;  // the height and its first ten derivatives

// The walk's state: each constituent's cosine and sine at the current step.
struct Phases {
  std::array<double, constituentCount> cosine{}, sine{};
};

// A step's Taylor series: coefficient[m] = the m-th derivative at its start over m!.
struct Series {
  std::array<double, taylorTerms> coefficient{};

  double height(double d) const {
    double h = 0;
    for (int m = taylorTerms - 1; m >= 0; --m) h = h * d + coefficient[m];
    return h;
  }
  double slope(double d) const {
    double s = 0;
    for (int m = taylorTerms - 1; m >= 1; --m) s = s * d + m * coefficient[m];
    return s;
  }
  double curvature(double d) const {
    double c = 0;
    for (int m = taylorTerms - 1; m >= 2; --m) c = c * d + m * (m - 1) * coefficient[m];
    return c;
  }
};

// Each constituent's amplitude * speed^m / m!, for m = 0..taylorTerms-1: a year's Taylor
// weights, so that opening a step is sums of products only.
using TaylorWeights = std::array<std::array<double, constituentCount>, taylorTerms>;

TaylorWeights taylorWeights(const Curve& c) {
  TaylorWeights w{};
  for (std::size_t i = 0; i < c.count; ++i) {
    double scale = c.amplitude[i];
    for (int m = 0; m < taylorTerms; ++m) {
      w[m][i] = scale;
      scale *= c.speed[i] / (m + 1);
    }
  }
  return w;
}

Series seriesAt(const Curve& c, const TaylorWeights& w, const Phases& p) {
  Series series;
  for (int m = 0; m < taylorTerms; ++m) {
    // The m-th derivative of cos(x) is cos, -sin, -cos, sin, cos, ...
    const auto& value = m % 2 == 0 ? p.cosine : p.sine;
    double sum = 0;
    for (std::size_t i = 0; i < c.count; ++i) sum += w[m][i] * value[i];
    series.coefficient[m] = m % 4 == 1 || m % 4 == 2 ? -sum : sum;
  }
  return series;
}

bool signChanges(double a, double b) { return (a > 0 && b <= 0) || (a < 0 && b >= 0); }

// The root of the series' slope in [lo, hi], where it changes sign: Newton's method kept
// inside the bracket by bisection.
double slopeRoot(const Series& series, double lo, double hi) {
  const bool rising = series.slope(lo) > 0;
  double d = (lo + hi) / 2;
  for (int iteration = 0; iteration < 60; ++iteration) {
    const double slope = series.slope(d);
    if ((slope > 0) == rising)
      lo = d;
    else
      hi = d;
    const double curvature = series.curvature(d);
    double next = curvature != 0 ? d - slope / curvature : (lo + hi) / 2;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    const bool done = std::abs(next - d) < 1e-10;
    d = next;
    if (done) break;
  }
  return d;
}

// The extremes of one year's curve in [from, to] and in the year.
void yearExtremes(const Curve& c, std::int64_t from, std::int64_t to, std::vector<TideEvent>& out) {
  const double stepSeconds = stepHours * 3600.0;
  const auto first = static_cast<std::int64_t>(
      std::floor(static_cast<double>(std::max(from, c.start) - c.start) / stepSeconds));
  const auto last = static_cast<std::int64_t>(
      std::ceil(static_cast<double>(std::min(to, c.end) - c.start) / stepSeconds));
  Phases phases[2];
  Phases* now = &phases[0];
  Phases* next = &phases[1];
  std::array<double, constituentCount> turnCos{}, turnSin{}, slopeScale{}, curvatureScale{};
  const TaylorWeights weights = taylorWeights(c);
  // The largest curvature the curve can have: a step whose ends' slopes both lie farther from
  // zero than it turns in a step cannot hold a pair of extremes.
  double largestCurvature = 0;
  for (std::size_t i = 0; i < c.count; ++i) {
    const double angle = c.speed[i] * static_cast<double>(first) * stepHours + c.phase[i];
    now->cosine[i] = std::cos(angle);
    now->sine[i] = std::sin(angle);
    turnCos[i] = std::cos(c.speed[i] * stepHours);
    turnSin[i] = std::sin(c.speed[i] * stepHours);
    slopeScale[i] = -c.amplitude[i] * c.speed[i];
    curvatureScale[i] = slopeScale[i] * c.speed[i];
    largestCurvature += std::abs(curvatureScale[i]);
  }
  const double pairSlope = largestCurvature * stepHours;
  const auto slopeAndCurvature = [&](const Phases& p, double& slope, double& curvature) {
    slope = curvature = 0;
    for (std::size_t i = 0; i < c.count; ++i) {
      slope += slopeScale[i] * p.sine[i];
      curvature += curvatureScale[i] * p.cosine[i];
    }
  };
  double slope, curvature;
  slopeAndCurvature(*now, slope, curvature);
  for (std::int64_t k = first; k < last; ++k) {
    for (std::size_t i = 0; i < c.count; ++i) {
      next->cosine[i] = now->cosine[i] * turnCos[i] - now->sine[i] * turnSin[i];
      next->sine[i] = now->sine[i] * turnCos[i] + now->cosine[i] * turnSin[i];
    }
    double nextSlope, nextCurvature;
    slopeAndCurvature(*next, nextSlope, nextCurvature);
    const bool turns = signChanges(curvature, nextCurvature) && std::abs(slope) <= pairSlope &&
                       std::abs(nextSlope) <= pairSlope;
    if (turns || signChanges(slope, nextSlope)) {
      const Series series = seriesAt(c, weights, *now);
      // Without a turn of the curvature the slope is monotonic: one root, the whole step.
      const int parts = turns ? minutesPerStep : 1;
      double before = slope;
      for (int part = 1; part <= parts; ++part) {
        const double d = stepHours * part / parts;
        const double after = part == parts ? nextSlope : series.slope(d);
        if (signChanges(before, after)) {
          const double root = slopeRoot(series, d - stepHours / parts, d);
          const double exact =
              static_cast<double>(c.start) + (static_cast<double>(k) * stepHours + root) * 3600.0;
          if (exact < static_cast<double>(c.end))
            out.push_back({std::llround(exact / 60.0) * 60, before > 0,
                           c.meanSeaLevelM + series.height(root)});
        }
        before = after;
      }
    }
    slope = nextSlope;
    curvature = nextCurvature;
    std::swap(now, next);
  }
}

std::vector<TideEvent> referenceEvents(const Station& station, std::int64_t from, std::int64_t to) {
  std::vector<TideEvent> events;
  // Half a minute either way: an extreme that rounds into the range.
  const std::int64_t scanFrom = from - 30, scanTo = to + 30;
  for (int year = utcYear(scanFrom); year <= utcYear(scanTo); ++year) {
    const Curve c = yearCurve(station, year);
    yearExtremes(c, scanFrom, scanTo, events);
  }
  std::erase_if(events, [&](const TideEvent& e) { return e.time < from || e.time >= to; });
  return events;
}

}  // namespace

double tideHeight(const Station& reference, std::int64_t time) {
  const Curve c = yearCurve(reference, utcYear(time));
  const double hours = static_cast<double>(time - c.start) / 3600.0;
  double height = c.meanSeaLevelM;
  for (std::size_t i = 0; i < c.count; ++i)
    height += c.amplitude[i] * std::cos(c.speed[i] * hours + c.phase[i]);
  return height;
}

std::vector<TideEvent> tideEvents(const Station& station, std::int64_t from, std::int64_t to) {
  if (!station.subordinate()) return referenceEvents(station, from, to);
  const Offsets& o = station.offsets;
  const Station* reference = findStation(o.reference);
  assert(reference && !reference->subordinate());  // the generator checks it
  if (!reference) return {};
  const std::int64_t earliest = std::min(o.highMinutes, o.lowMinutes) * std::int64_t{60};
  const std::int64_t latest = std::max(o.highMinutes, o.lowMinutes) * std::int64_t{60};
  std::vector<TideEvent> events = referenceEvents(*reference, from - latest, to - earliest);
  for (TideEvent& e : events) {
    e.time += (e.high ? o.highMinutes : o.lowMinutes) * std::int64_t{60};
    const double factor = e.high ? o.high : o.low;
    e.heightM = o.ratio ? e.heightM * factor : e.heightM + factor;
  }
  std::erase_if(events, [&](const TideEvent& e) { return e.time < from || e.time >= to; });
  std::stable_sort(events.begin(), events.end(),
                   [](const TideEvent& a, const TideEvent& b) { return a.time < b.time; });
  return events;
}

std::optional<TideState> tideStateAt(std::span<const TideEvent> events, std::int64_t time) {
  const auto next = std::upper_bound(events.begin(), events.end(), time,
                                     [](std::int64_t t, const TideEvent& e) { return t < e.time; });
  if (next == events.begin() || next == events.end()) return std::nullopt;
  const TideEvent& before = *(next - 1);
  const TideEvent& nearer = time - before.time <= next->time - time ? before : *next;
  if (std::abs(nearer.time - time) <= 3600) return nearer.high ? TideState::high : TideState::low;
  return next->high ? TideState::rising : TideState::falling;
}

}  // namespace qb::tides
