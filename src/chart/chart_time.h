#pragma once
// The chart's clock: where it starts, what its days are called and what each column reads.
// All of it goes through the PC time library (pc/dos_time.h) with the zone setting it is given
// (the run's TZ), which decides the offset and whether daylight-saving time shows; the place's
// own zone is not used here.
#include <array>
#include <cstdint>
#include <string>

#include "chart/activity_curve.h"
#include "common/calendar.h"
#include "pc/time_zone.h"

namespace qb {

// Midnight, local standard time, of the date, which must exist (clampChartDate).
std::int64_t chartMidnight(const LocalDate& date, const pc::TimeZoneSetting& zone);

// Midnight on the clock in force, daylight time included, of the date: where its local day
// begins (never inside a clock change, which happens at 02:00).
std::int64_t clockMidnight(const LocalDate& date, const pc::TimeZoneSetting& zone);

// 16:00 local standard time on the day before the chosen date: the time of column 1.
inline std::int64_t chartStartFrom(std::int64_t midnight) { return midnight - 8 * 3600; }

// The date kept inside its month of its year: a 29 February left over from a leap-year clock
// becomes the 28th, so that no date that does not exist is shown or computed.
LocalDate clampChartDate(LocalDate date);

// "am Sun Jan  2 pm": the day name of the chosen date (offset 0) or of the next day (offset 1),
// from the first ten characters of the time library's text of its standard-time midnight.
std::string chartDayName(std::int64_t midnight, int offset, const pc::TimeZoneSetting& zone);

// The instant a column stands for: chartStart for column 1, six minutes more for each next one.
inline std::int64_t columnInstant(std::int64_t chartStart, int column) {
  return chartStart + static_cast<std::int64_t>(column - 1) * secondsPerColumn;
}

// The local clock reading of every column 1 .. lastColumn from chartStart, six minutes apart.
void fillColumnTimes(std::int64_t chartStart, const pc::TimeZoneSetting& zone, ColumnTimes& times);

}  // namespace qb
