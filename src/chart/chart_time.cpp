#include "chart/chart_time.h"

#include <algorithm>

#include "common/calendar.h"
#include "pc/dos_time.h"

namespace qb {

LocalDate clampChartDate(LocalDate date) {
  date.month = std::clamp(date.month, 1, 12);
  // The month is clamped first because the day's upper limit depends on it.
  date.day = std::clamp(date.day, 1, lengthOfMonth(date.year, date.month));
  return date;
}

std::int64_t chartMidnight(const LocalDate& date, const pc::TimeZoneSetting& zone) {
  return pc::daysFromCivil(date.year, date.month, date.day) * 86400 + zone.secondsWest;
}

std::int64_t clockMidnight(const LocalDate& date, const pc::TimeZoneSetting& zone) {
  const std::int64_t standard = chartMidnight(date, zone);
  return pc::isDaylightTime(zone, standard) ? standard - 3600 : standard;
}

std::string chartDayName(std::int64_t midnight, int offset, const pc::TimeZoneSetting& zone) {
  std::string text = pc::asctime(pc::localtime(zone, midnight + offset * 86400));
  return "am " + text.substr(0, 10) + " pm";
}

void fillColumnTimes(std::int64_t chartStart, const pc::TimeZoneSetting& zone, ColumnTimes& times) {
  constexpr int minutesPerColumn = secondsPerColumn / 60;
  static_assert(secondsPerColumn % 60 == 0);
  pc::LocalClock clock(zone);
  pc::DosTm tm;
  int atMidnight = 0;
  for (int i = 1; i <= lastColumn; ++i) {
    const std::int64_t t = columnInstant(chartStart, i);
    // Within a date and its clock the reading just moves on by a column's minutes; the clock
    // is asked at the first column, at each new date and at each change of the clock.
    const bool sameDate = tm.tm_hour < 23 || tm.tm_min + minutesPerColumn < 60;
    const bool movesOn = i > 1 && sameDate && clock.isDaylightTime(t) == (tm.tm_isdst > 0);
    if (movesOn) {
      tm.tm_min += minutesPerColumn;
      if (tm.tm_min >= 60) {
        tm.tm_min -= 60;
        ++tm.tm_hour;
      }
    } else {
      tm = clock.at(t);
      // The clock at its date's 00:00, in standard time (never within an hour of a change);
      // the columns of a date share it.
      const std::int64_t midnight =
          t - ((tm.tm_hour - tm.tm_isdst) * 60 + tm.tm_min) * 60 - tm.tm_sec;
      atMidnight = clock.isDaylightTime(midnight) ? 1 : 0;
    }
    times[i] = {tm.tm_hour, tm.tm_min, tm.tm_yday, tm.tm_isdst - atMidnight};
  }
}

}  // namespace qb
