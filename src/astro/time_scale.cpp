#include "astro/private/time_scale.h"

#include <cmath>
#include <cstdint>

#include "astro/private/angles.h"

namespace qb::astro {

namespace {

std::int32_t truncToInt(double x) { return static_cast<std::int32_t>(std::trunc(x)); }

// The solar day over the sidereal day, 24 / 23.9344696248.
constexpr double siderealPerSolar = 1.0027379079723622;

}  // namespace

DayNumber dayNumberFromDate(int month, double day, int year) {
  int y = year < 0 ? year + 1 : year;
  int m = month;
  if (month < 3) {
    m += 12;
    y -= 1;
  }
  const bool julian = year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)));
  int b = 0;
  if (!julian) {
    const int a = y / 100;
    b = 2 - a + a / 4;
  }
  std::int32_t k = y < 0 ? truncToInt(365.25 * y - 0.75) : truncToInt(365.25 * y);
  k -= 694025;
  const std::int32_t d = truncToInt(30.6001 * (m + 1));
  return static_cast<double>(b) + k + d + day - 0.5;
}

CalendarDate dateFromDayNumber(DayNumber dayNumber) {
  const double d = dayNumber + 0.5;
  double i = std::floor(d);
  double f = d - i;
  if (f == 1.0) {
    f = 0.0;
    i += 1.0;
  }
  if (i > -115860.0) {
    const double a = std::floor(i / 36524.25 + 0.9983573) + 14.0;
    i = i + 1.0 + a - std::floor(a / 4.0);
  }
  const double b = std::floor(i / 365.25 + 0.802601);
  const double k = i - std::floor(365.25 * b + 0.750001) + 416.0;
  const double g = std::floor(k / 30.6001);
  CalendarDate date{truncToInt(g - 1.0), k - std::floor(30.6001 * g) + f, truncToInt(b + 1899.0)};
  if (g > 13.5) date.month = truncToInt(g - 13.0);
  if (date.month < 2.5) date.year = truncToInt(b + 1900.0);
  if (date.year < 1) date.year -= 1;
  return date;
}

DayNumber startOfDay(DayNumber dayNumber) { return std::floor(dayNumber - 0.5) + 0.5; }

double hoursIntoDay(DayNumber dayNumber) { return (dayNumber - startOfDay(dayNumber)) * 24.0; }

void reduceRange(double& value, double range) {
  while (value < 0.0) value += range;
  while (value >= range) value -= range;
}

double siderealTimeAtStartOfDay(DayNumber dayNumberAt0h) {
  const int year = dateFromDayNumber(dayNumberAt0h).year;
  const DayNumber jan0 = dayNumberFromDate(1, 0.0, year);
  const double t = julianCenturies(jan0);
  const double r = 6.6460656 + (0.051262 + 0.00002581 * t) * t;
  const double b = (24.0 - r) - 2400.0 * (t - (year - 1900) / 100.0);
  return 0.0657098 * (dayNumberAt0h - jan0) - b;
}

double greenwichSiderealTime(DayNumber dayNumberAt0h, double utHours) {
  double gst = siderealPerSolar * utHours + siderealTimeAtStartOfDay(dayNumberAt0h);
  reduceRange(gst, 24.0);
  return gst;
}

double localSiderealTime(DayNumber dayNumber, double eastLongitudeRad) {
  double lst = greenwichSiderealTime(startOfDay(dayNumber), hoursIntoDay(dayNumber));
  lst += hoursFromRadians(eastLongitudeRad);
  reduceRange(lst, 24.0);
  return lst;
}

}  // namespace qb::astro
