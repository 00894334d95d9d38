#pragma once
// The activity curve: one activity value per pixel column of the 640-column chart, six minutes
// a column from 16:00 (local clock) on the day before the chosen date. It is built from a base
// level per day (moon phase and day length) plus fixed-shape bumps at moonrise, moonset, the
// moon's upper and lower transits, sunrise and sunset, then smoothed and scaled to pixels.
//
// The same column sweep that builds the curve tells the chart where the moon and sun bars go,
// so it reports what it finds to a SweepObserver while it accumulates.
#include <array>
#include <vector>

#include "astro/day_events.h"
#include "astro/working_indicator.h"

namespace qb {

inline constexpr int chartColumns = 640;
// The sweep visits columns 1 .. lastColumn (one short of the screen's right edge, 639).
inline constexpr int lastColumn = 638;
inline constexpr int secondsPerColumn = 360;

// Index = pixel column. After smoothing, a height in pixels above the chart's baseline.
using ActivityCurve = std::array<float, chartColumns>;

// The sweep events that add a bump to the curve.
enum class BumpKind { moonrise, moonset, moonOverhead, moonUnderfoot, sunrise, sunset };

// One bump: `value` added to the columns first .. first + count - 1 (those outside the curve's
// range skipped), for the event at `column`.
struct Bump {
  BumpKind kind;
  int column;
  int first;
  int count;
  double value;
  int last() const { return first + count - 1; }
};

// The local clock reading of a column (from the PC time library, so daylight-saving time shows
// as every column reading an hour later).
struct ColumnTime {
  int hour = 0;
  int minute = 0;
  int yearDay = 0;  // 0 = 1 January
  // Hours the reading runs ahead of the real time since its date's 00:00: 1 after the clock
  // went forward that date, -1 after it went back, else 0 (as DayRecord's ClockAhead).
  int clockAhead = 0;
};
// Index = column; entries 1 .. lastColumn are used.
using ColumnTimes = std::array<ColumnTime, chartColumns>;

// Base activity of one chart day: 1 at new and full moon falling to 0 at the quarters, plus
// half a unit per hour of daylight beyond ten hours.
float dayBaseLevel(const DayRecord& day);

// A run of columns in which the moon was up. Days are chart day indexes (0 = the day before
// the chosen date). previousEnd: the end column of the window before it in this sweep, 0 if none.
struct MoonWindow {
  int start = 0;
  int end = 0;
  int startDay = 0;
  int endDay = 0;
  int previousEnd = 0;
};

// A run of columns in which the sun was up, closed on chart day `day`.
struct SunWindow {
  int start = 0;
  int end = 0;
  int day = 0;
};

// What the chart draws while the sweep runs; every call comes in column order.
class SweepObserver {
 public:
  // After the column's midnight check; day is the chart day in force from this column on.
  virtual void columnReached(int column, const ColumnTime& time, int day) = 0;
  virtual void moonUp(int column) = 0;
  virtual void moonWindowClosed(const MoonWindow& window) = 0;
  virtual void sunUp(int column) = 0;
  virtual void sunWindowClosed(const SunWindow& window) = 0;
  // Each bump of the curve, as the sweep adds it (also on a redraw, when nothing is added).
  virtual void bumpAdded(const Bump&) {}

 protected:
  ~SweepObserver() = default;
};

// Sweeps columns 1 .. lastColumn. With a curve, adds every column's base level and the bumps
// of every window into it (the caller clears it first); without one (a redraw) only reports.
// A moon window still open at the last column is closed there; a sun window still open gets
// its sunrise bump after the sweep.
void sweepColumns(const DayEvents& events, const ColumnTimes& times, ActivityCurve* curve,
                  SweepObserver& observer);

// Called once per smoothing pass and once at the end (the chart's "Working" indicator).
using SmoothingTick = WorkingIndicator;

// Five passes of a 0.1/0.2/0.4/0.2/0.1 filter over curve / 15, then scaled by heightFactor
// times 1.5 into pixels; the two columns at each end come out 0.
void smoothActivityCurve(ActivityCurve& curve, double heightFactor, const SmoothingTick& tick = {});

// The smoothed curve of four chart days and the bumps under it.
struct SmoothedCurve {
  ActivityCurve curve{};
  std::vector<Bump> bumps;               // in the order the sweep added them
  std::array<int, chartColumns> days{};  // the chart day of each column, as the sweep counts
};

// The whole computation the chart draws, from its inputs alone: the sweep's accumulation over
// the columns' clock readings, then the smoothing with heightFactor. With heightFactor 100 the
// values read directly on the chart's rating scale.
SmoothedCurve computeActivityCurve(const DayEvents& events, const ColumnTimes& times,
                                   double heightFactor, const SmoothingTick& tick = {});

}  // namespace qb
