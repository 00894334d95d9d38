#pragma once
// The engine's time scale and calendar: day numbers from the 1900 epoch, the date
// conversions with the Gregorian reform, day boundaries, range reduction and sidereal time.

namespace qb::astro {

// Days since 1900 January 0.5 UT (Julian Date - 2415020). A value ending in .5 is 0h UT of a
// date: 1994 January 1, 0h UT is 34333.5.
using DayNumber = double;

// Julian centuries of 36525 days since the epoch.
inline double julianCenturies(DayNumber t) { return t / 36525.0; }

// month 1..12; day with its fraction, 0.0 meaning the last day of the previous month; year
// negative before the common era (no year 0). Dates before 1582 October 15 are Julian.
DayNumber dayNumberFromDate(int month, double day, int year);

struct CalendarDate {
  int month;   // 1..12
  double day;  // day of the month with the fraction of the day
  int year;
};
CalendarDate dateFromDayNumber(DayNumber dayNumber);

// 0h UT at or before the instant, and the UT hours since then.
DayNumber startOfDay(DayNumber dayNumber);
double hoursIntoDay(DayNumber dayNumber);

// Brings value into [0, range) by whole steps of range.
void reduceRange(double& value, double range);

// Greenwich sidereal time in hours at a 0h UT, not yet reduced to [0, 24).
double siderealTimeAtStartOfDay(DayNumber dayNumberAt0h);

// Greenwich sidereal time of an instant given as its 0h UT and the UT hours after it, in
// [0, 24).
double greenwichSiderealTime(DayNumber dayNumberAt0h, double utHours);

// Local sidereal time in hours, [0, 24), for an east-positive longitude in radians.
double localSiderealTime(DayNumber dayNumber, double eastLongitudeRad);

}  // namespace qb::astro
