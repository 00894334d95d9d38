#pragma once
// The chart's astronomy: the events of the chart on screen, computed for AppState's place and
// date, and the "Working" indicator the chart shows while they are computed.
#include "astro/day_events.h"

namespace qb {

// The events of the chart being shown; each computeDayEvents() overwrites all four entries.
DayEvents& dayEvents();

// Fills dayEvents() for AppState's place and date in predictionYear(), with the daylight-saving
// rule of the zone setting in force (pc/dos_time.h).
void computeDayEvents();

// The indicator toggled while the chart computes; nullptr: none.
void setWorkingIndicator(void (*toggle)());
void callWorkingIndicator();

}  // namespace qb
