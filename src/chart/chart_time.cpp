#include "chart/chart_time.h"

#include "common/app_state.h"
#include "pc/dos_time.h"

namespace qb {

namespace {

int monthLength(int month, int year) {
  return month == 1 ? 28 + isLeapYear(year) : daysInMonth[month];
}

}  // namespace

void clampChartDate() {
  AppState& state = app();
  if (state.month > 11) state.month = 11;
  int last = monthLength(state.month, predictionYear());
  if (state.day > last) state.day = static_cast<std::uint16_t>(last);
  if (state.day < 1) state.day = 1;
}

std::int64_t chartMidnight() {
  const AppState& state = app();
  return pc::daysFromCivil(predictionYear(), state.month + 1, state.day) * 86400 + pc::timezone();
}

std::string chartDayName(std::int64_t midnight, int offset) {
  std::string text = pc::asctime(pc::localtime(midnight + offset * 86400));
  return "am " + text.substr(0, 10) + " pm";
}

void fillColumnTimes(std::int64_t chartStart, ColumnTimes& times) {
  for (int i = 1; i <= lastColumn; ++i) {
    pc::DosTm tm = pc::localtime(chartStart + static_cast<std::int64_t>(i - 1) * secondsPerColumn);
    times[i] = {tm.tm_hour, tm.tm_min, tm.tm_yday};
  }
}

}  // namespace qb
