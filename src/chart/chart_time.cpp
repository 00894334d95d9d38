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

std::int64_t chartMidnight(const LocalDate& date) {
  return pc::daysFromCivil(date.year, date.month, date.day) * 86400 + pc::timezone();
}

std::string chartDayName(std::int64_t midnight, int offset) {
  std::string text = pc::asctime(pc::localtime(midnight + offset * 86400));
  return "am " + text.substr(0, 10) + " pm";
}

void fillColumnTimes(std::int64_t chartStart, ColumnTimes& times) {
  for (int i = 1; i <= lastColumn; ++i) {
    pc::DosTm tm = pc::localtime(columnInstant(chartStart, i));
    times[i] = {tm.tm_hour, tm.tm_min, tm.tm_yday};
  }
}

}  // namespace qb
