#pragma once
// The PC run-time library's time services, rebuilt: the zone comes from a TZ string in the
// old library's form and daylight-saving time follows the US rule of each year. Linux's own
// localtime and zone database are not used, since they apply other rules.
//
// TZ form: a three-letter zone name, the hours west of Greenwich (an optional sign, one or
// two digits, at most 23), and optionally a three-letter daylight-saving name: "EST5EDT",
// "CST6CDT", "PST8" (no daylight-saving time), "JST-9". Anything after the daylight name is
// ignored; text after the hours that is not three letters means no daylight-saving time.
// An unset TZ, an empty one, or one without a valid name and hours ("XYZ", "E5", "EST",
// "EST123") gives the default EST5EDT.
//
// Daylight-saving time, when the setting names a daylight zone, runs in each year
//   before 1987   last Sunday in April  .. last Sunday in October
//   1987..2006    first Sunday in April .. last Sunday in October
//   2007 on       second Sunday in March .. first Sunday in November
// starting at 02:00 local standard time and ending at 02:00 local daylight time.
//
// Time values are 64-bit seconds since 1970-01-01 00:00 UTC, negative before it.
#include <array>
#include <cstdint>
#include <string>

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

struct TimeZoneSetting {
  std::array<char, 4> standardName{'E', 'S', 'T', '\0'};
  std::array<char, 4> daylightName{'E', 'D', 'T', '\0'};  // empty without daylight-saving time
  std::int64_t secondsWest = 5 * 3600;
  bool daylight = true;
};

// Reads a TZ string; nullptr stands for an unset variable. Never fails: see the fallback above.
TimeZoneSetting parseTimeZone(const char* tz);

// The setting of the TZ environment variable, which a program run gives its machine.
TimeZoneSetting environmentTimeZone();

// The setting in force: the installed machine's (pc/machine.h, a fresh machine has EST5EDT),
// or with no machine installed, as while the command line is read, environmentTimeZone().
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
