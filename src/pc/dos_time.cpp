#include "pc/dos_time.h"

#include <cstdio>

#include "pc/machine.h"
#include "pc/services.h"

namespace pc {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct CivilDate {
  std::int64_t year;
  int month;  // 1..12
  int day;
};

// The inverse of daysFromCivil, on 400-year eras of 146097 days starting 0000-03-01.
CivilDate civilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Day (since 1970) of the n-th Sunday of a month, n = 1..4.
std::int64_t nthSunday(std::int64_t year, int month, int n) {
  const std::int64_t first = daysFromCivil(year, month, 1);
  return first + (7 - weekdayOfDays(first)) % 7 + 7 * (n - 1);
}

std::int64_t lastSunday(std::int64_t year, int month) {
  const std::int64_t last = daysFromCivil(year, month + 1, 1) - 1;
  return last - weekdayOfDays(last);
}

struct DaylightPeriod {
  std::int64_t startDay, endDay;  // days since 1970 of the switch dates
};

DaylightPeriod usDaylightPeriod(std::int64_t year) {
  if (year < 1987) return {lastSunday(year, 4), lastSunday(year, 10)};
  if (year < 2007) return {nthSunday(year, 4, 1), lastSunday(year, 10)};
  return {nthSunday(year, 3, 2), nthSunday(year, 11, 1)};
}

DosTm breakDown(std::int64_t seconds, bool isDst) {
  const std::int64_t days = floorDiv(seconds, secondsPerDay);
  const std::int64_t inDay = seconds - days * secondsPerDay;
  const CivilDate date = civilFromDays(days);
  DosTm tm;
  tm.tm_sec = static_cast<int>(inDay % 60);
  tm.tm_min = static_cast<int>(inDay / 60 % 60);
  tm.tm_hour = static_cast<int>(inDay / 3600);
  tm.tm_mday = date.day;
  tm.tm_mon = date.month - 1;
  tm.tm_year = static_cast<int>(date.year - 1900);
  tm.tm_wday = weekdayOfDays(days);
  tm.tm_yday = static_cast<int>(days - daysFromCivil(date.year, 1, 1));
  tm.tm_isdst = isDst ? 1 : 0;
  return tm;
}

}  // namespace

std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // Months beyond December roll into the next year (lastSunday asks for month 13).
  year += floorDiv(month - 1, 12);
  month = static_cast<int>((month - 1) - floorDiv(month - 1, 12) * 12) + 1;
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int weekdayOfDays(std::int64_t days) {
  return static_cast<int>(days + 4 - floorDiv(days + 4, 7) * 7);  // 1970-01-01 was a Thursday
}

TimeZoneSetting timeZoneSetting() {
  return machineInstalled() ? machine().timeZone : TimeZoneSetting{};
}

std::int64_t timezone() { return timeZoneSetting().secondsWest; }
int daylight() { return timeZoneSetting().daylight ? 1 : 0; }
std::string tzname(int which) {
  const TimeZoneSetting zone = timeZoneSetting();
  return which == 0 ? zone.standardName.data() : zone.daylightName.data();
}

bool isDaylightTime(std::int64_t t) { return isDaylightTime(timeZoneSetting(), t); }

bool isDaylightTime(const TimeZoneSetting& z, std::int64_t t) {
  if (!z.daylight) return false;
  const std::int64_t standard = t - z.secondsWest;  // local standard clock, in seconds
  const DaylightPeriod period =
      usDaylightPeriod(civilFromDays(floorDiv(standard, secondsPerDay)).year);
  // The change happens at 02:00 standard time in spring and 02:00 daylight (01:00 standard)
  // time in autumn.
  return standard >= period.startDay * secondsPerDay + 7200 &&
         standard < period.endDay * secondsPerDay + 3600;
}

DosTm gmtime(std::int64_t t) { return breakDown(t, false); }

DosTm localtime(const TimeZoneSetting& zone, std::int64_t t) {
  const bool isDst = isDaylightTime(zone, t);
  return breakDown(t - zone.secondsWest + (isDst ? 3600 : 0), isDst);
}

DosTm localtime(std::int64_t t) { return localtime(timeZoneSetting(), t); }

void LocalClock::learnYear(std::int64_t standard) {
  const std::int64_t year = civilFromDays(floorDiv(standard, secondsPerDay)).year;
  const DaylightPeriod period = usDaylightPeriod(year);
  yearFrom_ = daysFromCivil(year, 1, 1) * secondsPerDay;
  yearTo_ = daysFromCivil(year + 1, 1, 1) * secondsPerDay;
  daylightFrom_ = period.startDay * secondsPerDay + 7200;
  daylightTo_ = period.endDay * secondsPerDay + 3600;
}

DosTm LocalClock::at(std::int64_t t) {
  const bool isDst = isDaylightTime(t);
  const std::int64_t local = t - zone_.secondsWest + (isDst ? 3600 : 0);
  const std::int64_t day = floorDiv(local, secondsPerDay);
  if (!dayKnown_ || day != day_) {
    dayTm_ = breakDown(day * secondsPerDay, false);
    day_ = day;
    dayKnown_ = true;
  }
  const std::int64_t inDay = local - day * secondsPerDay;
  DosTm tm = dayTm_;
  tm.tm_sec = static_cast<int>(inDay % 60);
  tm.tm_min = static_cast<int>(inDay / 60 % 60);
  tm.tm_hour = static_cast<int>(inDay / 3600);
  tm.tm_isdst = isDst ? 1 : 0;
  return tm;
}

DosTm localtimeNow() { return localtime(currentTime()); }

std::int64_t mktime(DosTm& tm) {
  const std::int64_t monthIndex = std::int64_t{tm.tm_year} * 12 + tm.tm_mon;
  const std::int64_t year = 1900 + floorDiv(monthIndex, 12);
  const int month = static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1;
  const std::int64_t clock = (daysFromCivil(year, month, 1) + tm.tm_mday - 1) * secondsPerDay +
                             std::int64_t{tm.tm_hour} * 3600 + std::int64_t{tm.tm_min} * 60 +
                             tm.tm_sec;
  const TimeZoneSetting zone = timeZoneSetting();
  const std::int64_t asStandard = clock + zone.secondsWest;
  const std::int64_t asDaylight = asStandard - 3600;
  const bool readAsDaylight =
      zone.daylight && (tm.tm_isdst > 0 || (tm.tm_isdst < 0 && isDaylightTime(zone, asDaylight)));
  const std::int64_t t = readAsDaylight ? asDaylight : asStandard;
  tm = localtime(zone, t);
  return t;
}

std::string asctime(const DosTm& tm) {
  static const char* const dayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* dayName = tm.tm_wday >= 0 && tm.tm_wday < 7 ? dayNames[tm.tm_wday] : "???";
  const char* monthName = tm.tm_mon >= 0 && tm.tm_mon < 12 ? monthNames[tm.tm_mon] : "???";
  char text[80];
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n", dayName, monthName,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 1900LL + tm.tm_year);
  return text;
}

}  // namespace pc
