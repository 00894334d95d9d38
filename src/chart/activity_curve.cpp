#include "chart/activity_curve.h"

#include <algorithm>

namespace qb {

namespace {

// Adds a bump's value to its columns, skipping those outside minColumn..maxColumn, and tells
// the observer.
void addBump(ActivityCurve* curve, SweepObserver& observer, const Bump& bump, int minColumn) {
  if (curve)
    for (int k = std::max(bump.first, minColumn); k <= std::min(bump.last(), chartColumns - 1); ++k)
      (*curve)[k] += bump.value;
  observer.bumpAdded(bump);
}

// Moon bumps cover 16 columns from 8 before the event, columns 1..639.
void addMoonBump(ActivityCurve* curve, SweepObserver& observer, BumpKind kind, int column,
                 double value) {
  addBump(curve, observer, {kind, column, column - 8, 16, value}, 1);
}

void addMoonBumps(ActivityCurve* curve, SweepObserver& observer, const DayEvents& events,
                  const MoonWindow& w) {
  double startNearness = events[w.startDay].nearness;
  double endNearness = events[w.endDay].nearness;
  addMoonBump(curve, observer, BumpKind::moonrise, w.start, (startNearness / 2.0 + 0.25) * 6.0);
  addMoonBump(curve, observer, BumpKind::moonset, w.end, (endNearness / 2.0 + 0.5) * 5.0);
  addMoonBump(curve, observer, BumpKind::moonOverhead, (w.start + w.end) / 2,
              (1.0 - startNearness / 2.0) * 6.0);
  if (w.previousEnd != 0)  // lower transit, between the previous setting and this rising
    addMoonBump(curve, observer, BumpKind::moonUnderfoot, (w.start + w.previousEnd) / 2,
                (1.0 - startNearness / 2.0) * 5.0);
}

// Sun bumps cover 11 columns centred on the event, columns 0..639.
void addSunriseBump(ActivityCurve* curve, SweepObserver& observer, int start) {
  addBump(curve, observer, {BumpKind::sunrise, start, start - 5, 11, 5.0}, 0);
}
void addSunsetBump(ActivityCurve* curve, SweepObserver& observer, int end) {
  addBump(curve, observer, {BumpKind::sunset, end, end - 5, 11, 2.0}, 0);
}

// Collects the bumps and the columns' days, for a computation that draws nothing.
struct SweepCollector final : SweepObserver {
  explicit SweepCollector(SmoothedCurve& result) : result_(result) {}
  void columnReached(int column, const ColumnTime&, int day) override {
    result_.days[column] = day;
  }
  void moonUp(int) override {}
  void moonWindowClosed(const MoonWindow&) override {}
  void sunUp(int) override {}
  void sunWindowClosed(const SunWindow&) override {}
  void bumpAdded(const Bump& bump) override { result_.bumps.push_back(bump); }

 private:
  SmoothedCurve& result_;
};

// A day's events in real hours since its 00:00: its clock readings, less how far they run
// ahead. On a day whose clock changes, the sweep compares instants, so the hour the clock
// repeats in autumn counts once for each of its passes and the hour it skips in spring is
// no gap; on every other day these are the clock readings themselves.
struct RealHours {
  double sunRise, sunSet, moonRise, moonSet;
};

RealHours realHours(const DayRecord& day) {
  return {day.sunRise - day.ahead.sunRise, day.sunSet - day.ahead.sunSet,
          day.moonRise - day.ahead.moonRise, day.moonSet - day.ahead.moonSet};
}

bool moonIsUp(const RealHours& day, double t) {
  // A rise after the set on the same day: up before the set and after the rise.
  if (day.moonRise < day.moonSet) return day.moonRise <= t && t <= day.moonSet;
  return t < day.moonSet || t > day.moonRise;
}

}  // namespace

float dayBaseLevel(const DayRecord& day) {
  double p = day.illumination;
  float phase = p < 50.0 ? 0.5 - p / 100.0 : p / 100.0 - 0.5;
  phase = phase * 2.0;
  float daylight = (day.sunSet - day.sunRise - 10.0) / 2.0;
  if (daylight < 0.0f) daylight = 0.0f;
  return phase + daylight;
}

void sweepColumns(const DayEvents& events, const ColumnTimes& times, ActivityCurve* curve,
                  SweepObserver& observer) {
  int day = 0;
  float base = dayBaseLevel(events[0]);
  int moonStart = 0, moonStartDay = 0, previousMoonEnd = 0;
  int sunStart = 0;
  for (int i = 1; i <= lastColumn; ++i) {
    // The midnight column still gets the base of the day that ends there.
    if (curve) (*curve)[i] += base;
    const ColumnTime& time = times[i];
    if (time.hour == 0 && time.minute == 0 && day < 3) {
      ++day;
      base = dayBaseLevel(events[day]);
    }
    observer.columnReached(i, time, day);
    const double t = time.hour + time.minute / 60.0 - time.clockAhead;
    const RealHours today = realHours(events[day]);

    // The last column closes a moon window that is still open.
    if (i < lastColumn && moonIsUp(today, t)) {
      if (moonStart == 0) {
        moonStart = i;
        moonStartDay = day;
      }
      observer.moonUp(i);
    } else if (moonStart != 0) {
      MoonWindow w{moonStart, i, moonStartDay, day, previousMoonEnd};
      addMoonBumps(curve, observer, events, w);
      observer.moonWindowClosed(w);
      moonStart = 0;
      previousMoonEnd = i;
    }

    if (today.sunRise <= t && today.sunSet >= t) {
      if (sunStart == 0) sunStart = i;
      observer.sunUp(i);
    } else if (sunStart != 0) {
      if (sunStart > 1) addSunriseBump(curve, observer, sunStart);  // not if up at the start
      addSunsetBump(curve, observer, i);
      observer.sunWindowClosed({sunStart, i, day});
      sunStart = 0;
    }
  }
  if (sunStart != 0) addSunriseBump(curve, observer, sunStart);
}

void smoothActivityCurve(ActivityCurve& curve, double heightFactor, const SmoothingTick& tick) {
  // The result array is only written at 2..637, so its two end columns on each side stay 0.
  std::array<double, chartColumns> smoothed{};
  std::array<double, chartColumns> work{};
  for (int k = 0; k < chartColumns; ++k) work[k] = curve[k] / 15.0;
  for (int pass = 0; pass < 5; ++pass) {
    if (tick) tick();
    for (int k = 2; k <= chartColumns - 3; ++k)
      smoothed[k] = 0.1 * work[k - 2] + 0.2 * work[k - 1] + 0.4 * work[k] + 0.2 * work[k + 1] +
                    0.1 * work[k + 2];
    work = smoothed;
  }
  for (int k = 0; k < chartColumns; ++k)
    curve[k] = static_cast<float>(smoothed[k] * (heightFactor * 1.5));
  if (tick) tick();
}

SmoothedCurve computeActivityCurve(const DayEvents& events, const ColumnTimes& times,
                                   double heightFactor, const SmoothingTick& tick) {
  SmoothedCurve result;
  SweepCollector collector(result);
  sweepColumns(events, times, &result.curve, collector);
  smoothActivityCurve(result.curve, heightFactor, tick);
  return result;
}

}  // namespace qb
