#include "pc/dos_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "pc/machine.h"
#include "pc/null_host.h"

namespace pc {
namespace {

NullHost host;

// A fresh PC whose run-time library has the zone of the TZ setting `tz`.
void useZone(const char* tz) {
  installMachine(std::make_unique<Machine>(host, MachineConfig{.timeZone = parseTimeZone(tz)}));
}

TEST(ParseTimeZone, ValidSettingsAndFallbacks) {
  struct Case {
    const char* tz;
    const char* standard;
    std::int64_t secondsWest;
    const char* daylightName;  // "" without daylight-saving time
  };
  const std::string longValid = "CST6CDT" + std::string(293, 'x');
  const std::string longGarbage(300, 'Q');
  const Case cases[] = {
      {"EST5EDT", "EST", 18000, "EDT"},
      {"CST6CDT", "CST", 21600, "CDT"},
      {"PST8", "PST", 28800, ""},
      {"EST5", "EST", 18000, ""},
      {"EST+5EDT", "EST", 18000, "EDT"},
      {"JST-9", "JST", -32400, ""},
      {"AKS10AKD", "AKS", 36000, "AKD"},
      {"est5edt", "est", 18000, "edt"},
      {"EST5ED", "EST", 18000, ""},
      {"EST5:30EDT", "EST", 18000, ""},
      {longValid.c_str(), "CST", 21600, "CDT"},
      // No valid name and hours: the library's default.
      {nullptr, "EST", 18000, "EDT"},
      {"", "EST", 18000, "EDT"},
      {"XYZ", "EST", 18000, "EDT"},
      {"E5", "EST", 18000, "EDT"},
      {"EST", "EST", 18000, "EDT"},
      {"PST+", "EST", 18000, "EDT"},
      {"EST123", "EST", 18000, "EDT"},
      {"EST24EDT", "EST", 18000, "EDT"},
      {"5EST", "EST", 18000, "EDT"},
      {longGarbage.c_str(), "EST", 18000, "EDT"},
  };
  for (const Case& c : cases) {
    const TimeZoneSetting z = parseTimeZone(c.tz);
    const std::string shown = c.tz ? std::string(c.tz).substr(0, 20) : "(unset)";
    EXPECT_STREQ(z.standardName.data(), c.standard) << shown;
    EXPECT_EQ(z.secondsWest, c.secondsWest) << shown;
    EXPECT_STREQ(z.daylightName.data(), c.daylightName) << shown;
    EXPECT_EQ(z.daylight, c.daylightName[0] != '\0') << shown;
  }
}

// The zone in force is the installed machine's: a fresh machine has the default whatever TZ
// says, and so does the library while no machine runs; the environment is never read.
TEST(TimeZoneState, TheMachinesZoneOrTheDefault) {
  const char* saved = std::getenv("TZ");
  const std::string savedValue = saved ? saved : "";
  setenv("TZ", "PST8", 1);
  EXPECT_EQ(timezone(), 18000);

  installMachine(std::make_unique<Machine>(host));
  EXPECT_EQ(timezone(), 18000);
  EXPECT_EQ(daylight(), 1);
  useZone("CST6CDT");
  EXPECT_EQ(timezone(), 21600);
  EXPECT_EQ(tzname(0), "CST");
  EXPECT_EQ(tzname(1), "CDT");

  installMachine(nullptr);
  EXPECT_EQ(timezone(), 18000);
  EXPECT_EQ(daylight(), 1);
  EXPECT_EQ(tzname(1), "EDT");
  if (saved)
    setenv("TZ", savedValue.c_str(), 1);
  else
    unsetenv("TZ");
}

// For each year, the UTC midnight of the two switch dates in US Eastern time: daylight time
// starts at 07:00 UTC (02:00 EST) and ends at 06:00 UTC (02:00 EDT).
TEST(DaylightSaving, SwitchInstantsOfEachRule) {
  useZone("EST5EDT");
  struct Case {
    int year;
    std::int64_t startDayUtc, endDayUtc;
  };
  const Case cases[] = {
      {1986, 514944000, 530668800},    // last Sunday of April: April 27; October 26
      {1994, 765331200, 783475200},    // first Sunday of April: April 3; October 30
      {2006, 1143936000, 1162080000},  // April 2; October 29
      {2007, 1173571200, 1194134400},  // second Sunday of March: March 11; November 4
      {2038, 2152137600, 2172700800},  // March 14; November 7, past the 32-bit limit
      {2100, 4108665600, 4129228800},  // March 14; November 7
  };
  for (const Case& c : cases) {
    const std::int64_t start = c.startDayUtc + 7 * 3600;
    const std::int64_t end = c.endDayUtc + 6 * 3600;
    EXPECT_FALSE(isDaylightTime(start - 1)) << c.year;
    EXPECT_TRUE(isDaylightTime(start)) << c.year;
    EXPECT_TRUE(isDaylightTime(end - 1)) << c.year;
    EXPECT_FALSE(isDaylightTime(end)) << c.year;

    const DosTm beforeStart = localtime(start - 1);
    EXPECT_EQ(beforeStart.tm_hour * 100 + beforeStart.tm_min, 159) << c.year;
    const DosTm atStart = localtime(start);
    EXPECT_EQ(atStart.tm_hour, 3) << c.year;
    EXPECT_EQ(atStart.tm_isdst, 1) << c.year;
    EXPECT_EQ(atStart.tm_wday, 0) << c.year;
    EXPECT_EQ(atStart.tm_year + 1900, c.year);
    const DosTm beforeEnd = localtime(end - 1);
    EXPECT_EQ(beforeEnd.tm_hour * 100 + beforeEnd.tm_min, 159) << c.year;
    EXPECT_EQ(beforeEnd.tm_isdst, 1) << c.year;
    const DosTm atEnd = localtime(end);
    EXPECT_EQ(atEnd.tm_hour, 1) << c.year;
    EXPECT_EQ(atEnd.tm_isdst, 0) << c.year;
  }
}

TEST(DaylightSaving, NoneWithoutDaylightName) {
  useZone("EST5");
  EXPECT_FALSE(isDaylightTime(765331200 + 86400 * 60));
  EXPECT_EQ(localtime(765331200 + 86400 * 60).tm_isdst, 0);
  useZone("PST8PDT");  // the rule does not depend on the zone
  EXPECT_FALSE(isDaylightTime(765331200 + 10 * 3600 - 1));
  EXPECT_TRUE(isDaylightTime(765331200 + 10 * 3600));
}

TEST(BrokenDownTime, FieldsOfKnownInstants) {
  useZone("EST5EDT");
  struct Case {
    std::int64_t t;
    bool local;
    int year, month, mday, hour, minute, second, wday, yday, isdst;
  };
  const Case cases[] = {
      {0, false, 1970, 0, 1, 0, 0, 0, 4, 0, 0},
      {0, true, 1969, 11, 31, 19, 0, 0, 3, 364, 0},
      {-1, false, 1969, 11, 31, 23, 59, 59, 3, 364, 0},
      {2147483648, false, 2038, 0, 19, 3, 14, 8, 2, 18, 0},
      {2147483648, true, 2038, 0, 18, 22, 14, 8, 1, 17, 0},
      {-11644473600, false, 1601, 0, 1, 0, 0, 0, 1, 0, 0},
      {765331200 + 86400 * 88 + 12 * 3600, true, 1994, 5, 30, 8, 0, 0, 4, 180, 1},
      {4102444800 + 86400 * 59, false, 2100, 2, 1, 0, 0, 0, 1, 59, 0},  // 2100 is no leap year
  };
  for (const Case& c : cases) {
    const DosTm tm = c.local ? localtime(c.t) : gmtime(c.t);
    EXPECT_EQ(tm.tm_year + 1900, c.year) << c.t;
    EXPECT_EQ(tm.tm_mon, c.month) << c.t;
    EXPECT_EQ(tm.tm_mday, c.mday) << c.t;
    EXPECT_EQ(tm.tm_hour, c.hour) << c.t;
    EXPECT_EQ(tm.tm_min, c.minute) << c.t;
    EXPECT_EQ(tm.tm_sec, c.second) << c.t;
    EXPECT_EQ(tm.tm_wday, c.wday) << c.t;
    EXPECT_EQ(tm.tm_yday, c.yday) << c.t;
    EXPECT_EQ(tm.tm_isdst, c.isdst) << c.t;
  }
}

// The clock that keeps a year's changes and a day's date gives localtime's fields at every
// instant: across each rule's changes, year ends (the first week of 1987 keeps 1986's
// year), both ways in time, in zones east and west and without daylight time.
TEST(LocalClock, AgreesWithLocaltime) {
  for (const char* tz : {"EST5EDT", "PST8", "JST-9", "NZS-12NZD", "HST10HDT"}) {
    const TimeZoneSetting zone = parseTimeZone(tz);
    for (const int year : {1986, 1987, 2006, 2007, 2079, 2100}) {
      LocalClock clock(zone);
      const std::int64_t from = daysFromCivil(year, 1, 1) * 86400 - 3 * 86400;
      const std::int64_t to = daysFromCivil(year + 1, 1, 1) * 86400 + 3 * 86400;
      // 2531 seconds, a prime: the steps meet every minute and hour of the day over a year.
      for (std::int64_t t = from; t < to; t += 2531) {
        const DosTm want = localtime(zone, t), got = clock.at(t);
        ASSERT_EQ(asctime(got), asctime(want)) << tz << " at " << t;
        ASSERT_EQ(got.tm_isdst, want.tm_isdst) << tz << " at " << t;
        ASSERT_EQ(got.tm_yday, want.tm_yday) << tz << " at " << t;
        ASSERT_EQ(clock.isDaylightTime(t), isDaylightTime(zone, t)) << tz << " at " << t;
      }
      // Backwards, one second at a time through each change.
      for (const std::int64_t change : {daysFromCivil(year, 3, 8), daysFromCivil(year, 4, 26),
                                        daysFromCivil(year, 10, 26), daysFromCivil(year, 11, 1)})
        for (std::int64_t t = change * 86400 + 5 * 3600 * 3; t > change * 86400 - 86400; t -= 61)
          ASSERT_EQ(asctime(clock.at(t)), asctime(localtime(zone, t))) << tz << " at " << t;
    }
  }
}

TEST(Asctime, TwentyFiveCharactersWithLineEnd) {
  const std::string text = asctime(gmtime(0));
  EXPECT_EQ(text, "Thu Jan  1 00:00:00 1970\n");
  EXPECT_EQ(asctime(gmtime(2147483648)), "Tue Jan 19 03:14:08 2038\n");
  DosTm odd;
  odd.tm_wday = 9;
  odd.tm_mon = -1;
  EXPECT_EQ(asctime(odd).substr(0, 8), "??? ??? ");
}

TEST(Mktime, LocalFieldsToTimeValue) {
  useZone("EST5EDT");
  struct Case {
    int year, month, mday, hour, minute, isdst;
    std::int64_t expected;
    int hourAfter;  // the normalised local hour
  };
  const std::int64_t apr3 = 765331200, oct30 = 783475200;
  const Case cases[] = {
      {1994, 3, 3, 1, 30, -1, apr3 + 6 * 3600 + 1800, 1},    // before the change
      {1994, 3, 3, 2, 30, -1, apr3 + 7 * 3600 + 1800, 3},    // skipped: read as standard
      {1994, 3, 3, 3, 30, -1, apr3 + 7 * 3600 + 1800, 3},    // daylight time
      {1994, 9, 30, 1, 30, -1, oct30 + 5 * 3600 + 1800, 1},  // repeated: daylight first
      {1994, 9, 30, 1, 30, 0, oct30 + 6 * 3600 + 1800, 1},   // the repeat, asked as standard
      {1994, 9, 30, 3, 0, -1, oct30 + 8 * 3600, 3},
      {1994, 0, 32, 16, 0, 0, 757382400 + 31 * 86400 + 21 * 3600, 16},  // February 1
  };
  for (const Case& c : cases) {
    DosTm tm;
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month;
    tm.tm_mday = c.mday;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_isdst = c.isdst;
    EXPECT_EQ(mktime(tm), c.expected) << c.month + 1 << "-" << c.mday << " " << c.hour;
    EXPECT_EQ(tm.tm_hour, c.hourAfter) << c.month + 1 << "-" << c.mday << " " << c.hour;
  }
  DosTm feb;
  feb.tm_year = 94;
  feb.tm_mday = 32;  // January 32 is February 1
  mktime(feb);
  EXPECT_EQ(feb.tm_mon, 1);
  EXPECT_EQ(feb.tm_mday, 1);
  EXPECT_EQ(feb.tm_wday, 2);
}

TEST(Mktime, InvertsLocaltimeOverManyYears) {
  useZone("CST6CDT");
  for (std::int64_t t = -2208988800; t < 4133980800; t += 86400 * 37 + 3599) {
    DosTm tm = localtime(t);
    ASSERT_EQ(mktime(tm), t) << t;
  }
}

}  // namespace
}  // namespace pc
