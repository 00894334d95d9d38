#include "chart/chart_time.h"

#include <algorithm>

#include "common/app_state.h"
#include "pc/dos_time.h"

namespace qb {

LocalDate clampChartDate(LocalDate date) {
  date.month = std::clamp(date.month, 1, 12);
  date.day = std::clamp(date.day, 1, lengthOfMonth(date.year, date.month));
  return date;
}

std::int64_t chartMidnight(const LocalDate& date, const pc::TimeZoneSetting& zone) {
  return pc::daysFromCivil(date.year, date.month, date.day) * 86400 + zone.secondsWest;
}

std::string chartDayName(std::int64_t midnight, int offset, const pc::TimeZoneSetting& zone) {
  std::string text = pc::asctime(pc::localtime(zone, midnight + offset * 86400));
  return "am " + text.substr(0, 10) + " pm";
}

void fillColumnTimes(std::int64_t chartStart, const pc::TimeZoneSetting& zone, ColumnTimes& times) {
  std::int64_t lastMidnight = 0;
  int atMidnight = 0;
  for (int i = 1; i <= lastColumn; ++i) {
    const std::int64_t t = columnInstant(chartStart, i);
    const pc::DosTm tm = pc::localtime(zone, t);
    // The clock at its date's 00:00, in standard time (never within an hour of a change);
    // the columns of a date share it.
    const std::int64_t midnight =
        t - ((tm.tm_hour - tm.tm_isdst) * 60 + tm.tm_min) * 60 - tm.tm_sec;
    if (i == 1 || midnight != lastMidnight) {
      lastMidnight = midnight;
      atMidnight = pc::isDaylightTime(zone, midnight) ? 1 : 0;
    }
    times[i] = {tm.tm_hour, tm.tm_min, tm.tm_yday, tm.tm_isdst - atMidnight};
  }
}

}  // namespace qb
