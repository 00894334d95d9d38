#include "chart/activity_curve.h"

namespace qb {

namespace {

ActivityCurve curveOfRun{};
// Smoothing work areas, kept for the run. The result array is only written at 2..637, so its
// two end columns on each side stay 0.
std::array<double, chartColumns> smoothed{};
std::array<double, chartColumns> work{};

// Adds value to `count` columns from `first`, skipping those outside minColumn..maxColumn.
void addBump(ActivityCurve& curve, int first, int count, double value, int minColumn,
             int maxColumn) {
  for (int k = first; k < first + count; ++k)
    if (k >= minColumn && k <= maxColumn) curve[k] += value;
}

void addMoonBumps(ActivityCurve& curve, const DayEvents& events, const MoonWindow& w) {
  double startNearness = events[w.startDay].nearness;
  double endNearness = events[w.endDay].nearness;
  addBump(curve, w.start - 8, 16, (startNearness / 2.0 + 0.25) * 6.0, 1, 639);  // rise
  addBump(curve, w.end - 8, 16, (endNearness / 2.0 + 0.5) * 5.0, 1, 639);       // set
  addBump(curve, (w.start + w.end) / 2 - 8, 16, (1.0 - startNearness / 2.0) * 6.0, 1,
          639);            // upper transit
  if (w.previousEnd != 0)  // lower transit, between the previous setting and this rising
    addBump(curve, (w.start + w.previousEnd) / 2 - 8, 16, (1.0 - startNearness / 2.0) * 5.0, 1,
            639);
}

void addSunriseBump(ActivityCurve& curve, int start) { addBump(curve, start - 5, 11, 5.0, 0, 639); }
void addSunsetBump(ActivityCurve& curve, int end) { addBump(curve, end - 5, 11, 2.0, 0, 639); }

bool moonIsUp(const DayRecord& day, double t) {
  // A rise after the set on the same day: up before the set and after the rise.
  if (day.moonRise < day.moonSet) return day.moonRise <= t && t <= day.moonSet;
  return t < day.moonSet || t > day.moonRise;
}

}  // namespace

ActivityCurve& activityCurve() { return curveOfRun; }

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
    double t = time.hour + time.minute / 60.0;
    const DayRecord& today = events[day];

    // The last column closes a moon window that is still open.
    if (i < lastColumn && moonIsUp(today, t)) {
      if (moonStart == 0) {
        moonStart = i;
        moonStartDay = day;
      }
      observer.moonUp(i);
    } else if (moonStart != 0) {
      MoonWindow w{moonStart, i, moonStartDay, day, previousMoonEnd};
      if (curve) addMoonBumps(*curve, events, w);
      observer.moonWindowClosed(w);
      moonStart = 0;
      previousMoonEnd = i;
    }

    if (today.sunRise <= t && today.sunSet >= t) {
      if (sunStart == 0) sunStart = i;
      observer.sunUp(i);
    } else if (sunStart != 0) {
      if (curve) {
        if (sunStart > 1) addSunriseBump(*curve, sunStart);  // not when already up at the start
        addSunsetBump(*curve, i);
      }
      observer.sunWindowClosed({sunStart, i, day});
      sunStart = 0;
    }
  }
  if (curve && sunStart != 0) addSunriseBump(*curve, sunStart);
}

void smoothActivityCurve(ActivityCurve& curve, double heightFactor) {
  for (int k = 0; k < chartColumns; ++k) work[k] = curve[k] / 15.0;
  for (int pass = 0; pass < 5; ++pass) {
    callWorkingIndicator();
    for (int k = 2; k <= chartColumns - 3; ++k)
      smoothed[k] = 0.1 * work[k - 2] + 0.2 * work[k - 1] + 0.4 * work[k] + 0.2 * work[k + 1] +
                    0.1 * work[k + 2];
    work = smoothed;
  }
  for (int k = 0; k < chartColumns; ++k)
    curve[k] = static_cast<float>(smoothed[k] * (heightFactor * 1.5));
  callWorkingIndicator();
}

}  // namespace qb
