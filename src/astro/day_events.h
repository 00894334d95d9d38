#pragma once
// The astronomy engine's entry: the sun and moon events of local dates at a place, from values
// alone (no program state is read or kept).
#include <array>
#include <cstdint>
#include <vector>

#include "astro/working_indicator.h"
#include "common/calendar.h"
#include "common/place.h"
#include "pc/dos_time.h"

namespace qb {

// How many hours each event's clock reading runs ahead of the real time since the date's
// 00:00: 1 after the clock went forward on the date, -1 after it went back, else 0. A no-event
// sentinel stands for the date's start (rise 0.0) or end (set 24.0). Clock hours less these
// compare as instants of the date.
struct ClockAhead {
  std::int8_t sunRise = 0, sunSet = 0, moonRise = 0, moonSet = 0;
};

struct DayRecord {
  // Local clock hours 0..24, the clock in force at the event; 0.0 = no rising on this date.
  double sunRise = 0.0;
  double sunSet = 24.0;  // 24.0 = no setting on this date
  double moonRise = 0.0;
  double moonSet = 24.0;
  float illumination = 0.0f;  // Moon-Sun angle as % of 180 degrees, at 14:24 UT of the date
  float nearness = 0.0f;      // (parallax - 0.0156) / 0.0023: about 0 at apogee, 1 at perigee
  double illuminatedFraction = 0.0;  // lit fraction of the Moon's disc, 0..1, as illumination
  ClockAhead ahead;                  // all 0 on a date whose clock does not change
};

// Index 0 the day before the requested date, 1 the requested date, 2 and 3 the days after.
using DayEvents = std::array<DayRecord, 4>;

// Where the events are seen from.
struct Observer {
  DegMin latitude = 0;        // north
  DegMin longitude = 0;       // west
  std::int16_t timeZone = 5;  // hours west of Greenwich, standard time
};

// The events of the date before `date` and of the three dates from it. Each time is the clock
// time in force at the event: the observer's zone, with daylight-saving time by zoneRule's
// rule (whose zone decides the instants of the changes). An event is reported on the date
// on which it falls, whatever minute of it; on the date of a change the date has 23 or 25
// hours. working is toggled twice per search estimate. Allocates nothing.
//
// The sentinels (rise 0.0, set 24.0) mark every event the search did not find: the Moon's
// one missing rise and set a month, and beyond the polar circles a body that stays up or
// down all day (both sentinels), also at a pole. No entry ever keeps a time of another body
// or date.
DayEvents computeDayEvents(const Observer& observer, const LocalDate& date,
                           const pc::TimeZoneSetting& zoneRule,
                           const WorkingIndicator& working = {});

// computeDayEvents of `count` consecutive dates from `first`, to the last bit, at about a
// quarter of the work: each date's record is computed once for the four dates whose events
// hold it.
std::vector<DayEvents> computeDayEventsRun(const Observer& observer, const LocalDate& first,
                                           int count, const pc::TimeZoneSetting& zoneRule);

// The events of one date: entry 1 of computeDayEvents for that date, to the last bit, at a
// quarter of the work.
DayRecord computeDayRecord(const Observer& observer, const LocalDate& date,
                           const pc::TimeZoneSetting& zoneRule,
                           const WorkingIndicator& working = {});

}  // namespace qb
