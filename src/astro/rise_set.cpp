#include "astro/private/rise_set.h"

#include <algorithm>
#include <cmath>

#include "astro/private/angles.h"
#include "astro/private/moon.h"
#include "astro/private/sun.h"

namespace qb::astro {

namespace {

constexpr double convergenceHours = 0.004166666666666667;  // 15 seconds
constexpr int notFound = 6;                                // estimate counter after five misses

enum class EventKind { set = 0, rise = 1 };

// The state one search carries from evaluation to evaluation.
struct Search {
  const SearchContext& context;
  double lstRise = 0.0;
  double lstSet = 0.0;
  RiseSetStatus status = RiseSetStatus::risesAndSets;
  float lastParallax = 0.0f;
  std::uint16_t flags = 0;

  void evaluateBody(DayNumber t) {
    Instant instant(t);
    const Nutation& nut = instant.nutation();
    if (context.body == BodyKind::sun) {
      const double longitude = sunPosition(t) + nut.deltaLongitude - aberrationRad;
      const Equatorial place = eclipticToEquatorial(instant, 0.0, longitude);
      status = riseSetSiderealTimes(place.rightAscension, place.declination, context.latitude,
                                    horizonShiftRad, lstRise, lstSet);
    } else {
      const MoonPlace moon = moonPosition(t);
      const Equatorial place =
          eclipticToEquatorial(instant, moon.latitude, moon.longitude + nut.deltaLongitude);
      const double p = moon.horizontalParallax;
      // The Moon's centre is lifted by its parallax and lowered by its semidiameter.
      const double shift = horizonShiftRad + moonRadiusEarthRadii * std::sin(p) - p;
      lastParallax = static_cast<float>(p);
      status = riseSetSiderealTimes(place.rightAscension, place.declination, context.latitude,
                                    shift, lstRise, lstSet);
    }
  }

  struct Estimate {
    double dt;    // hours from local noon
    int counter;  // notFound when five estimates did not settle
  };

  // Starts from the sidereal time the previous evaluation left; every estimate is taken within
  // twelve hours of `centre` hours from noon.
  Estimate searchEvent(EventKind kind, double lstNoon, DayNumber noon, double centre) {
    double prev = 1000.0;
    double dt = 0.0;
    int counter = 1;
    while (counter < notFound) {
      if (context.working) (*context.working)();
      const double h = kind == EventKind::rise ? lstRise : lstSet;
      dt = (h - lstNoon) * solarPerSiderealHour;
      if (dt > centre + 12.0) {
        dt -= siderealDayHours;
      } else if (dt < centre - 12.0) {
        dt += siderealDayHours;
      }
      evaluateBody(noon + dt / 24.0);
      if (context.working) (*context.working)();
      if (status != RiseSetStatus::risesAndSets) {
        flags =
            status == RiseSetStatus::neverRises ? eventFlags::neverRises : eventFlags::neverSets;
        break;
      }
      if (std::fabs(dt - prev) < convergenceHours) break;
      prev = dt;
      ++counter;
    }
    return {dt, counter};
  }

  // The search tried again from an end of the date (hours from noon), starting from the
  // body's place there. A body that stays up or down on the way is no event; flags stay.
  Estimate searchFromEnd(EventKind kind, double lstNoon, DayNumber noon, double end) {
    const std::uint16_t flagsBefore = flags;
    evaluateBody(noon + end / 24.0);
    Estimate found{end, notFound};
    if (status == RiseSetStatus::risesAndSets) found = searchEvent(kind, lstNoon, noon, end);
    if (status != RiseSetStatus::risesAndSets) found.counter = notFound;
    flags = flagsBefore;
    return found;
  }
};

bool outsideSolarDay(double hours) {
  return hours <= 24.0 - siderealDayHours || hours >= siderealDayHours;
}

}  // namespace

RiseSetStatus riseSetSiderealTimes(double a, double d, const Latitude& latitude, double x,
                                   double& lstRise, double& lstSet) {
  const double sinF = latitude.sin;
  const double cosF = latitude.cos;
  const double cosD = std::cos(d);
  if (std::fabs(cosD * cosF) < 1e-10) return RiseSetStatus::degenerate;
  const double k = std::clamp(sinF / cosD, -1.0, 1.0);
  const double psi = std::acos(k);
  const double d2 = d + x * k;
  const double cosH = -sinF * std::tan(d2) / cosF;
  if (cosH < -1.0) return RiseSetStatus::neverSets;
  if (cosH > 1.0) return RiseSetStatus::neverRises;
  const double h = std::acos(cosH) + x * std::sin(psi);
  lstRise = hoursFromRadians(a - h) + 24.0;
  reduceRange(lstRise, 24.0);
  lstSet = hoursFromRadians(a + h);
  reduceRange(lstSet, 24.0);
  return RiseSetStatus::risesAndSets;
}

BodyEvents findBodyEvents(const SearchContext& context) {
  Search search{context};
  BodyEvents events;
  const DayClock& clock = context.clock;
  events.setAhead = clock.aheadAtEnd();
  const DayNumber noon =
      startOfDay(context.reference - context.zoneHours / 24.0) + (12.0 + context.zoneHours) / 24.0;
  const double lstNoon = localSiderealTime(noon, context.eastLongitudeRad);
  const bool sun = context.body == BodyKind::sun;

  search.evaluateBody(noon);
  if (search.status != RiseSetStatus::risesAndSets) {
    events.flags =
        search.status == RiseSetStatus::neverRises ? eventFlags::neverRises : eventFlags::neverSets;
    events.lastParallax = search.lastParallax;
    return events;  // neither search runs: the sentinels stand
  }

  Search::Estimate rising = search.searchEvent(EventKind::rise, lstNoon, noon, 0.0);
  Search::Estimate setting = search.searchEvent(EventKind::set, lstNoon, noon, 0.0);
  events.lastParallax = search.lastParallax;
  // Only a body found staying up or down part way has set flags; its times stand as they are.
  const bool stayedUpOrDown = search.flags != 0;

  // A search that settled on no time inside the date is tried from each end of it in turn.
  const auto inside = [&clock](const Search::Estimate& e) {
    return e.counter != notFound && clock.contains(e.dt);
  };
  for (Search::Estimate* estimate : {&rising, &setting}) {
    if (stayedUpOrDown || inside(*estimate)) continue;
    estimate->counter = notFound;
    const EventKind kind = estimate == &rising ? EventKind::rise : EventKind::set;
    for (double end : {clock.start, clock.end}) {
      const Search::Estimate again = search.searchFromEnd(kind, lstNoon, noon, end);
      if (inside(again)) {
        *estimate = again;
        break;
      }
    }
  }

  if (rising.counter != notFound) {
    events.rise = clock.read(rising.dt);
    events.riseAhead = clock.ahead(rising.dt);
    if (sun && outsideSolarDay(events.rise)) search.flags |= eventFlags::riseOutsideDay;
  } else if (!stayedUpOrDown) {
    search.flags |= eventFlags::riseNotFound;
  }
  if (setting.counter != notFound) {
    events.set = clock.read(setting.dt);
    events.setAhead = clock.ahead(setting.dt);
    if (sun && outsideSolarDay(events.set)) search.flags |= eventFlags::setOutsideDay;
  } else if (!stayedUpOrDown) {
    search.flags |= eventFlags::setNotFound;
  }
  events.flags = search.flags;
  return events;
}

}  // namespace qb::astro
