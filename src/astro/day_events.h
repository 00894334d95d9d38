#pragma once
// The astronomy engine's entry: the sun and moon events of four consecutive local dates
// around the requested date of AppState, at the current place.
#include <array>
#include <cstdint>

namespace qb {

struct DayRecord {
  double sunRise = 0.0;  // local clock hours 0..24; 0.0 = no rising on this date
  double sunSet = 24.0;  // 24.0 = no setting on this date
  double moonRise = 0.0;
  double moonSet = 24.0;
  float illumination = 0.0f;  // Moon-Sun angle as % of 180 degrees, at 14:24 UT of the date
  float nearness = 0.0f;      // (parallax - 0.0156) / 0.0023: about 0 at apogee, 1 at perigee
};

// Index 0 the day before the requested date, 1 the requested date, 2 and 3 the days after.
using DayEvents = std::array<DayRecord, 4>;

// The one DayEvents instance; each computeDayEvents run overwrites all four entries.
DayEvents& dayEvents();

// Fills dayEvents() for AppState's month and day in predictionYear() and its place
// (latitude, longitude, timeZone). chartStart: seconds since 1970 UTC of 16:00 local
// standard time on the day before the requested date; only its daylight-saving state (from
// the PC time library, pc/dos_time.h) is used, so that each date's times are in the clock
// time of that date's afternoon. Allocates nothing.
//
// The sentinels (rise 0.0, set 24.0) mark every event the search did not find: the Moon's
// one missing rise and set a month, and beyond the polar circles a body that stays up or
// down all day (both sentinels), also at a pole. No entry ever keeps a time of another body
// or date.
void computeDayEvents(std::int64_t chartStart);

// The "Working" indicator the engine calls while it searches (the chart installs it; the
// engine does not know the chart). nullptr: no indicator.
using WorkingIndicator = void (*)();
void setWorkingIndicator(WorkingIndicator toggle);
void callWorkingIndicator();

}  // namespace qb
