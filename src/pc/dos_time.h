#pragma once
// The PC run-time library's time services, rebuilt: the zone is a TZ setting in the old
// library's form (pc/time_zone.h) and daylight-saving time follows the US rule of each year.
// Linux's own localtime and zone database are not used, since they apply other rules.
//
// Daylight-saving time, when the setting names a daylight zone, runs in each year
//   before 1987   last Sunday in April  .. last Sunday in October
//   1987..2006    first Sunday in April .. last Sunday in October
//   2007 on       second Sunday in March .. first Sunday in November
// starting at 02:00 local standard time and ending at 02:00 local daylight time.
//
// Time values are 64-bit seconds since 1970-01-01 00:00 UTC, negative before it.
#include <cstdint>
#include <string>

#include "pc/time_zone.h"

namespace pc {

// The run-time library's broken-down time, with its field names and conventions.
struct DosTm {
  int tm_sec = 0;    // 0..59
  int tm_min = 0;    // 0..59
  int tm_hour = 0;   // 0..23
  int tm_mday = 1;   // 1..31
  int tm_mon = 0;    // 0 = January
  int tm_year = 70;  // years since 1900
  int tm_wday = 4;   // 0 = Sunday
  int tm_yday = 0;   // 0 = January 1
  int tm_isdst = 0;  // 1 in daylight-saving time; for mktime, negative: let the library decide
};

// The setting in force: the installed machine's (pc/machine.h, a fresh machine has EST5EDT),
// or the default EST5EDT with no machine installed. Code that is given a setting uses that.
TimeZoneSetting timeZoneSetting();
std::int64_t timezone();        // seconds west of UTC of standard time
int daylight();                 // 1 when the zone has daylight-saving time
std::string tzname(int which);  // 0 the standard name, 1 the daylight name

// Whether daylight-saving time is in force at the instant, by a setting's rule or by the one
// in force.
bool isDaylightTime(const TimeZoneSetting& zone, std::int64_t t);
bool isDaylightTime(std::int64_t t);

DosTm gmtime(std::int64_t t);
// The local time at the instant, by a setting's rule or by the one in force.
DosTm localtime(const TimeZoneSetting& zone, std::int64_t t);
DosTm localtime(std::int64_t t);
// localtime and isDaylightTime of a setting for many instants near one another (a chart's
// columns), to the same result at a fraction of the cost: the rule's changes of a year and the
// calendar date of a day are worked out once and kept while the instants stay in them.
class LocalClock {
 public:
  explicit LocalClock(const TimeZoneSetting& zone) : zone_(zone) {}
  const TimeZoneSetting& zone() const { return zone_; }
  DosTm at(std::int64_t t);
  bool isDaylightTime(std::int64_t t) {
    const std::int64_t standard = t - zone_.secondsWest;
    if (standard < yearFrom_ || standard >= yearTo_) learnYear(standard);
    return zone_.daylight && standard >= daylightFrom_ && standard < daylightTo_;
  }

 private:
  void learnYear(std::int64_t standard);  // the changes of the year of a standard-time instant

  TimeZoneSetting zone_;
  // The year, in local standard seconds, whose changes are known, and the changes.
  std::int64_t yearFrom_ = 1, yearTo_ = 0, daylightFrom_ = 0, daylightTo_ = 0;
  std::int64_t day_ = 0;  // the day, since 1970, whose date dayTm_ holds
  DosTm dayTm_;
  bool dayKnown_ = false;
};

// localtime of the machine's clock (pc::currentTime).
DosTm localtimeNow();

// The time value of a broken-down local time. Fields out of range are carried (tm_mday 32 is
// the next month's first). tm_isdst > 0 reads the fields as daylight time (in a zone that
// has it), 0 as standard time, < 0 lets the rule decide: a clock time skipped in spring
// counts as standard time (02:30 becomes 03:30 daylight time), one repeated in autumn as
// daylight time. tm is rewritten with the normalised fields of the result, weekday and day
// of year included.
std::int64_t mktime(DosTm& tm);

// The text form "Sun Sep 16 01:03:52 1973\n": 24 characters and the line end.
std::string asctime(const DosTm& tm);

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12) and its weekday.
std::int64_t daysFromCivil(std::int64_t year, int month, int day);
int weekdayOfDays(std::int64_t days);  // 0 = Sunday

}  // namespace pc
